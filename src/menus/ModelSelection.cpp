/*
 * Drives a carousel of items that can be viewed, bought with either of two currencies and
 * equipped. Ownership is a preference named after each model object, with 1 for owned, and the
 * equipped index is stored under ModelPrefName. That index is put in range first and then used to
 * set up the first view. Later moves change CurrentValue and end in arrive, which shows one model
 * and equips it if the player may use it. Buying writes the same keys, and the per-frame update
 * fills the price labels from them.
 */
#include "menus/ModelSelection.h"

#include "game/ProgressKeys.h"
#include "menus/DroneSpecs.h"
#include "menus/MenuShow.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace kv {

KV_REGISTER(ModelSelection) {
    KV_FIELD(CurrentValue);
    KV_FIELD(Model);
    KV_FIELD(LockImg);
    KV_FIELD(UnlockButton);
    KV_FIELD(DoneButton);
    KV_FIELD(SpendMoneyButton);
    KV_FIELD(SpendCoinsButton);
    KV_FIELD(ModelPrefName);
    KV_FIELD(CoinsWorthShow);
    KV_FIELD(CashWorthShow);
    KV_FIELD(ItemLockedMenu);
    KV_FIELD(StoreMenu);
    KV_FIELD(MoneyText);
    KV_FIELD(CoinsText);
    KV_OP(NextModel);
    KV_OP(PrevModel);
    KV_OP(SelectModel);
    KV_OP(ItemsLockedMenuOpen);
    KV_OP(SpendMoney);
    KV_OP(SpendCoins);
    KV_OP(BackBtn);
    KV_OP(UnlockAll);
}

// A stored index outside the list (an old save, a hand edit) equips the first item, which is
// always free, before the carousel reads the same key for its first page.
void ModelSelection::awake() {
    int stored = Prefs::getInt(ModelPrefName);
    // An empty list is left alone, since no index would fit it.
    if (count() > 0 && (stored < 0 || stored >= count())) {
        Log::warning("[ModelSelection] " + ModelPrefName + " holds " + std::to_string(stored) +
                     ", outside the " + std::to_string(count()) + " items; item 0 is equipped.");
        Prefs::setInt(ModelPrefName, 0);
    }
}

// Connects a button's click to one of this class's methods. The listener holds a Ref and tests it
// at the click, so nothing is called once that Ref is empty. An unset object, or one without a
// Button, is skipped.
void ModelSelection::bind(const Ref<GameObject>& button, void (ModelSelection::*op)()) {
    Button* b = button ? button->getComponent<Button>() : nullptr;
    if (!b)
        return;
    Ref<ModelSelection> self(this);
    b->onClick().addListener([self, op] {
        if (self)
            (self.get()->*op)();
    });
}

void ModelSelection::start() {
    int stored = Prefs::getInt(ModelPrefName);
    CurrentValue = stored;
    bind(UnlockButton, &ModelSelection::ItemsLockedMenuOpen);
    bind(SpendMoneyButton, &ModelSelection::SpendMoney);
    bind(SpendCoinsButton, &ModelSelection::SpendCoins);
    // The view opens on the stored item, which counts as already chosen, so there is nothing to
    // unlock.
    MenuShow::set(DoneButton, true);
    MenuShow::set(UnlockButton, false);
    for (int i = 0; i < count(); ++i) {
        // There may be fewer lock images than models, so the index is checked against both lists.
        if (i < static_cast<int>(LockImg.size()))
            MenuShow::set(LockImg[static_cast<std::size_t>(i)], !owned(i));
        MenuShow::set(Model[static_cast<std::size_t>(i)], i == stored);
    }
    // Item 0 is free and may have no ownership key, in which case the loop has just shown its
    // lock.
    if (!LockImg.empty())
        MenuShow::set(LockImg[0], false);
}

// The index must be in range, as it is not checked here. An unset model counts as not owned.
// Because the key is the object's name, renaming a model loses its purchase, and two models with
// one name would share it.
bool ModelSelection::owned(int index) const {
    const auto& model = Model[static_cast<std::size_t>(index)];
    return model && Prefs::getInt(model->name()) == 1;
}

// Accepts any index, unlike owned. The result is null for an index outside the list, an unset
// model or one without specs, so callers test it.
DroneSpecs* ModelSelection::specs(int index) const {
    if (index < 0 || index >= count() || !Model[static_cast<std::size_t>(index)])
        return nullptr;
    return Model[static_cast<std::size_t>(index)]->getComponent<DroneSpecs>();
}

void ModelSelection::update() {
    if (CurrentValue < 0 || CurrentValue >= count() ||
        !Model[static_cast<std::size_t>(CurrentValue)])
        return;
    // Stored values other than 0 and 1 leave the labels as they are.
    int key = Prefs::getInt(Model[static_cast<std::size_t>(CurrentValue)]->name());
    if (key == 0) {
        DroneSpecs* s = specs(CurrentValue);
        if (CoinsWorthShow && s)
            CoinsWorthShow->setText(std::to_string(s->ModelWorthCash));
        if (CashWorthShow && s)
            CashWorthShow->setText(std::to_string(s->ModelWorthCoin));
    } else if (key == 1) {
        if (CoinsWorthShow)
            CoinsWorthShow->setText("EQUIPPED");
        if (CashWorthShow)
            CashWorthShow->setText("EQUIPPED");
    }
}

// Settles the view on CurrentValue. Item 0 or an owned item is equipped at once by storing its
// index. A locked one is only shown, so the stored index still names the item equipped before.
void ModelSelection::arrive() {
    int i = CurrentValue;
    if (i < 0 || i >= count())
        return;
    // A model without a lock image gets an empty reference, which MenuShow skips.
    Ref<GameObject> lock = i < static_cast<int>(LockImg.size())
                               ? LockImg[static_cast<std::size_t>(i)]
                               : Ref<GameObject>{};
    if (i == 0 || owned(i)) {
        MenuShow::set(lock, false);
        MenuShow::set(DoneButton, true);
        MenuShow::set(UnlockButton, false);
        Prefs::setInt(ModelPrefName, i);
    } else {
        MenuShow::set(lock, true);
        MenuShow::set(DoneButton, false);
        MenuShow::set(UnlockButton, true);
    }
    for (int m = 0; m < count(); ++m)
        MenuShow::set(Model[static_cast<std::size_t>(m)], m == i);
}

// Stops at the end instead of wrapping: with 4 items, index 3 stays 3. arrive runs even then and
// refreshes the same view.
void ModelSelection::NextModel() {
    if (CurrentValue < count() - 1)
        ++CurrentValue;
    arrive();
}

void ModelSelection::PrevModel() {
    if (CurrentValue > 0)
        --CurrentValue;
    arrive();
}

// An index outside the list is ignored, leaving both the view and the equipped item unchanged.
void ModelSelection::SelectModel(int index) {
    if (index < 0 || index >= count())
        return;
    CurrentValue = index;
    arrive();
}

void ModelSelection::ItemsLockedMenuOpen() {
    MenuShow::set(ItemLockedMenu, true);
    if (DroneSpecs* s = specs(CurrentValue)) {
        if (MoneyText)
            MoneyText->setText(std::to_string(s->ModelWorthCash));
        if (CoinsText)
            CoinsText->setText(std::to_string(s->ModelWorthCoin));
    }
}

// CurrentValue must name a set model; both callers make sure of this by finding its specs first. A
// balance equal to the price is enough: 500 against 500 leaves 0. A smaller balance writes nothing
// and swaps the locked-item panel for the store.
void ModelSelection::buy(const char* currencyKey, int price) {
    int balance = Prefs::getInt(currencyKey);
    if (balance < price) {
        MenuShow::set(ItemLockedMenu, false);
        MenuShow::set(StoreMenu, true);
        return;
    }
    Prefs::setInt(currencyKey, balance - price);
    // The purchase also equips the item, and the widget changes below match those arrive makes for
    // an owned item, so the view is right without a move.
    Prefs::setInt(Model[static_cast<std::size_t>(CurrentValue)]->name(), 1);
    Prefs::setInt(ModelPrefName, CurrentValue);
    MenuShow::set(UnlockButton, false);
    MenuShow::set(DoneButton, true);
    if (CurrentValue < static_cast<int>(LockImg.size()))
        MenuShow::set(LockImg[static_cast<std::size_t>(CurrentValue)], false);
    MenuShow::set(ItemLockedMenu, false);
}

void ModelSelection::SpendMoney() {
    if (DroneSpecs* s = specs(CurrentValue))
        buy(keys::Money, s->ModelWorthCash);
}

void ModelSelection::SpendCoins() {
    if (DroneSpecs* s = specs(CurrentValue))
        buy(keys::Coins, s->ModelWorthCoin);
}

void ModelSelection::BackBtn() {
    Prefs::setInt(ModelPrefName, 0);
}

// Marks every set model as owned and hides the locks. The equipped index is not touched, and the
// Done and Unlock buttons are next updated by arrive.
void ModelSelection::UnlockAll() {
    for (int i = 0; i < count(); ++i) {
        if (Model[static_cast<std::size_t>(i)])
            Prefs::setInt(Model[static_cast<std::size_t>(i)]->name(), 1);
        if (i < static_cast<int>(LockImg.size()))
            MenuShow::set(LockImg[static_cast<std::size_t>(i)], false);
    }
    Prefs::save();
    Log::info("[ModelSelection] UnlockAll — '" + ModelPrefName + "': " + std::to_string(count()) +
              " model(s) unlocked.");
}

} // namespace kv
