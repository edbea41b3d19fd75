#pragma once

#include "mission/LevelScript.h"

namespace kv {

// The mission that sells the target missile: its fire control shows for a drone that carries
// it or once bought (with coins or money); otherwise the offer shows.
class Level33Manager : public LevelScript {
    KV_COMPONENT(Level33Manager, LevelScript)

public:
    Ref<Menu> StoreMenu;
    Ref<Menu> BuyTargetmessileMenu;
    Ref<GameObject> MessileBtn;

    Level33Manager() : LevelScript(0) {}

    void start() override;
    void BuyWithCoins();
    void BuyWithMoney();

protected:
    void addUnsetReferences(std::vector<std::string>& out) const override;

private:
    void buy(const char* currencyKey, int price);
    static void show(const Ref<Menu>& panel, bool visible);
};

} // namespace kv
