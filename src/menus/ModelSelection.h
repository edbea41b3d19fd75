#pragma once

#include "game/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace kv {

class DroneSpecs;

// The hangar selector of one kind of item: shows the current item's model and lock, sells
// it for money or coins and stores the equipped index under `ModelPrefName`.
class ModelSelection : public Behaviour {
    KV_COMPONENT(ModelSelection, Behaviour)

public:
    int CurrentValue = 0;
    std::vector<Ref<GameObject>> Model;
    std::vector<Ref<GameObject>> LockImg;
    Ref<GameObject> UnlockButton;
    Ref<GameObject> DoneButton;
    Ref<GameObject> SpendMoneyButton;
    Ref<GameObject> SpendCoinsButton;
    std::string ModelPrefName;
    Ref<Text> CoinsWorthShow;
    Ref<Text> CashWorthShow;
    Ref<Menu> ItemLockedMenu;
    Ref<Menu> StoreMenu;
    Ref<Text> MoneyText;
    Ref<Text> CoinsText;

    void awake() override;
    void start() override;
    void update() override;

    void NextModel();
    void PrevModel();
    void SelectModel(int index);
    void ItemsLockedMenuOpen();
    void SpendMoney();
    void SpendCoins();
    void BackBtn();
    void UnlockAll();

private:
    int count() const { return static_cast<int>(Model.size()); }
    bool owned(int index) const;
    DroneSpecs* specs(int index) const;
    void arrive();
    void buy(const char* currencyKey, int price);
    void bind(const Ref<GameObject>& button, void (ModelSelection::*op)());
};

} // namespace kv
