#pragma once

#include "game/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>
#include <vector>

namespace kv {

// One hangar item: its two purchase prices, its loadout number and four one-step upgrades,
// each bought once with coins and money together. The upgrade state lives in the store.
class DroneSpecs : public Behaviour {
    KV_COMPONENT(DroneSpecs, Behaviour)

public:
    Ref<GameObject> Spec1Btn, Spec2Btn, Spec3Btn, Spec4Btn;
    Ref<GameObject> Sp1TxtMaxed, Sp2TxtMaxed, Sp3TxtMaxed, Sp4TxtMaxed;
    Ref<GameObject> CoinsMoney1, CoinsMoney2, CoinsMoney3, CoinsMoney4;
    Ref<Image> Spec1Bar, Spec2Bar, Spec3Bar, Spec4Bar;
    // Element 0 coins, element 1 money.
    std::vector<int> Worth1, Worth2, Worth3, Worth4;
    Ref<Text> Coins1, Coins2, Coins3, Coins4;
    Ref<Text> Money1, Money2, Money3, Money4;
    int LoadOut = 0;
    int ModelWorthCash = 0;
    int ModelWorthCoin = 0;
    Ref<Menu> StoreMenu;
    bool FirstObject = false;
    std::string ModelNumber;
    std::string ModelPrefName;

    void awake() override;

    void Spec1Function() { buy(1); }
    void Spec2Function() { buy(2); }
    void Spec3Function() { buy(3); }
    void Spec4Function() { buy(4); }
    void DoneLoadOut();

private:
    struct Upgrade {
        Ref<GameObject>* button;
        Ref<GameObject>* maxed;
        Ref<GameObject>* prices;
        Ref<Image>* bar;
        std::vector<int>* worth;
        Ref<Text>* coins;
        Ref<Text>* money;
    };
    Upgrade upgrade(int k);
    void showBought(const Upgrade& u);
    void buy(int k);
    static int price(const std::vector<int>& worth, int element);
};

} // namespace kv
