/*
 * Loads a scene offscreen, lets it settle, then takes one picture per vision mode into a three by
 * three sheet. The steps share one host and its world: the scene is loaded before frames run, and
 * the vision manager is asked for only after them. A failure on the way ends with status 1.
 */
#include "ContactSheet.h"

#include "GameHost.h"
#include "PictureSheet.h"
#include "frontend/FrameRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Text.h"
#include "vision/DroneVisionManager.h"

#include <cstdio>

namespace kv {

namespace {
constexpr int kSettleFrames = 10; // the set-up and the first tear of the glitch layer
} // namespace

int ContactSheet::run(const Options& o) {
    HostOptions ho;
    ho.contentDir = o.contentDir;
    ho.dataDir = o.dataDir;
    ho.seed = o.seed;
    auto stage = PictureSheet::openStage(ho);
    if (!stage)
        return 1;
    GameHost& host = *stage->host;
    const std::string scene = o.scene.empty() ? kDefaultScene : o.scene;
    const bool loaded = !host.scenes().load(scene)->failed();
    host.scenes().finishPending();
    if (!loaded) {
        std::fprintf(stderr, "korvessa: the scene '%s' could not be started\n", scene.c_str());
        return 1;
    }
    for (int i = 0; i < kSettleFrames; ++i)
        host.world().frame();
    DroneVisionManager* vision = DroneVisionManager::Instance();
    if (!vision) {
        std::fprintf(stderr, "korvessa: the scene '%s' has no drone vision\n", scene.c_str());
        return 1;
    }
    Text* label = PictureSheet::makeLabel({460, 84}, 48);
    PictureSheet sheet(3, 3, 2);
    // The mode's number is also its tile number, so 0 to 8 fill the nine tiles. Mode and label are
    // set before the frame runs, so that the screen read after it shows both.
    for (int m = 0; m <= 8; ++m) {
        const auto mode = static_cast<VisionMode>(m);
        vision->ActivateVisionMode(mode);
        label->setText(mode == VisionMode::None ? "NONE" : DroneVisionManager::displayNameOf(mode));
        host.world().frame();
        sheet.place(stage->renderer->readScreen(), m);
    }
    return sheet.write(o.file) ? 0 : 1;
}

} // namespace kv
