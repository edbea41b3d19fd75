#pragma once

#include "game/ILevelObjective.h"
#include "game/Menu.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace kv {

class IObjectiveEnemy;

// The base of the level scripts, `Level1Manager` ... `Level36Manager`: one per mission scene,
// deciding its objective. It holds what the family shares (the watch flag, the objective
// panel, the result sounds, the lock-limit offer and the steps of an outcome); each script
// registers only the shared parts its mission uses (`describe`), so a scene sees exactly the
// fields and operations of its script.
class LevelScript : public Behaviour, public ILevelObjective {
    KV_COMPONENT(LevelScript, Behaviour)

public:
    enum Part : unsigned {
        Watch = 1u << 0,            // `once`: the outcome is still open
        TypingPanel = 1u << 1,      // `TypingMenu`, "OffTypingMenu", `TurnOffTypingMenu`
        TypingPanelTimer = 1u << 2, // TypingPanel, and the panel hides 5 s after start
        CompleteSound = 1u << 3,    // `SoundSource`, `LevelCompleteSound`
        FailSound = 1u << 4,        // `SoundSource`, `GameOverSound`
        Offer = 1u << 5,            // `once3`, `IncreaseTargetMenu`, `shootBtnPopup`, ...
    };

    bool once = true;
    bool once3 = true;
    Ref<GameObject> TypingMenu;
    Ref<AudioSource> SoundSource;
    std::shared_ptr<AudioClip> LevelCompleteSound;
    std::shared_ptr<AudioClip> GameOverSound;
    Ref<Menu> IncreaseTargetMenu;

    void start() override;

    void OffTypingMenu();
    void TurnOffTypingMenu();
    void shootBtnPopup();
    void ShowTargetLockMenu();
    // The delayed outcome calls; a script registers the names it schedules.
    void LevelComplete();
    void MissionComplete();
    void LevelClear();
    virtual void GameOver();

    std::vector<KillNeed> killNeeds() const override { return {}; }
    // The shared parts' unset references, then the script's own (`addUnsetReferences`).
    std::vector<std::string> unsetReferences() const override;
    std::vector<const GameObject*> objectiveTargets() const override { return {}; }

    // Registers `once` and the shared parts' fields and operations for script S.
    template <class S> static void describe(TypeBuilder<S>& t, unsigned parts);
    // Registers one of the outcome calls under its name, e.g. "LevelComplete".
    template <class S>
    static void outcome(TypeBuilder<S>& t, const char* name, void (LevelScript::*call)()) {
        t.template op<void>(name, call);
    }

protected:
    explicit LevelScript(unsigned parts) : parts_(parts) {}

    virtual void addUnsetReferences(std::vector<std::string>& out) const { (void)out; }

    // Steps of an outcome, in the words of the scripts' rows.
    static void stopEnemies();
    static void stopRocketShooters();
    static void freeze() {
        stopRocketShooters();
        stopEnemies();
    }
    static void glassOff();
    void stopAudio();
    void hideTyping();
    void playCompleteSound();
    void playGameOverSound();
    // Freeze, hide the panel, complete sound, `call` after 5 s; decided.
    void winLater(void (LevelScript::*call)());
    // Freeze, hide the panel, game-over sound, "GameOver" after 5 s; decided.
    void loseLater();

    // Watched enemies are held as component references to whatever the scene names; the
    // enemy seam is looked up on their object.
    static IObjectiveEnemy* enemyOf(const Ref<Component>& enemy);
    // Destroyed by its own word, or gone (a removed object reads as empty); never when unset.
    static bool destroyed(const Ref<Component>& enemy);
    // Unset, or set to an object without an enemy unit.
    static bool unusable(const Ref<Component>& enemy);
    static const GameObject* objectOf(const Ref<Component>& ref);

private:
    unsigned parts_;
};

template <class S> void LevelScript::describe(TypeBuilder<S>& t, unsigned parts) {
    if (parts & Watch)
        KV_FIELD(once, "true until the script has decided the outcome");
    if (parts & (TypingPanel | TypingPanelTimer)) {
        KV_FIELD(TypingMenu,
                 "the objective panel, hidden when the outcome is decided (or 5 s after start)");
        t.template op<void>("OffTypingMenu", &LevelScript::OffTypingMenu);
        t.template op<void>("TurnOffTypingMenu", &LevelScript::TurnOffTypingMenu);
    }
    if (parts & (CompleteSound | FailSound))
        KV_FIELD(SoundSource, "plays the result sounds");
    if (parts & CompleteSound)
        KV_FIELD(LevelCompleteSound, "played once when the mission is won");
    if (parts & FailSound)
        KV_FIELD(GameOverSound, "played once when the mission is lost");
    if (parts & Offer) {
        KV_FIELD(once3, "true until the lock-limit offer has been scheduled");
        KV_FIELD(IncreaseTargetMenu,
                 "the lock-limit upgrade offer, shown 10 s after shootBtnPopup");
        t.template op<void>("shootBtnPopup", &LevelScript::shootBtnPopup);
        t.template op<void>("ShowTargetLockMenu", &LevelScript::ShowTargetLockMenu);
    }
}

} // namespace kv
