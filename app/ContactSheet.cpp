#include "ContactSheet.h"

#include "GameHost.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"
#include "frontend/image/PngWriter.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "vision/DroneVisionManager.h"

#include <cstdio>
#include <vector>

namespace kv {

namespace {
constexpr int kW = 1280;
constexpr int kH = 720;
constexpr int kTileW = kW / 2;
constexpr int kTileH = kH / 2;
constexpr int kSettleFrames = 10; // the set-up and the first tear of the glitch layer

// A label in the top-left corner, over everything the scene draws.
Text* makeLabel() {
    GameObject* root = GameObject::create("Contact Sheet Label");
    root->addComponent<Canvas>()->setSortingOrder(1000);
    GameObject* back = GameObject::create("Label Back");
    back->transform().setParent(&root->transform());
    auto* rect = back->addComponent<RectTransform>();
    rect->setAnchors({0, 1}, {0, 1});
    rect->setPivot({0, 1});
    rect->setSizeDelta({460, 84});
    rect->setAnchoredPosition({16, -16});
    back->addComponent<Image>()->setColor(Color{0, 0, 0, 0.72f});
    GameObject* label = GameObject::create("Label");
    label->transform().setParent(&back->transform());
    auto* lr = label->addComponent<RectTransform>();
    lr->setAnchors({0, 0}, {1, 1});
    lr->setSizeDelta({-28, 0});
    auto* text = label->addComponent<Text>();
    text->setFontSize(48);
    text->setAlignment(TextAlignment::MiddleLeft);
    text->setColor(Color{1, 0.9f, 0.3f, 1});
    return text;
}

// Halves the screen into tile `index` of the sheet (three by three, row 0 at the top).
void place(const std::vector<std::uint8_t>& screen, int index, std::vector<std::uint8_t>& sheet) {
    const int col = index % 3, row = 2 - index / 3; // the pictures' rows start at the bottom
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += screen[((y * 2 + dy) * kW + x * 2 + dx) * 4 + c];
                const std::size_t out =
                    ((static_cast<std::size_t>(row * kTileH + y) * (3 * kTileW)) + col * kTileW +
                     x) *
                        4 +
                    c;
                sheet[out] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
}
} // namespace

int ContactSheet::run(const Options& o) {
    auto window = Window::openOffscreen(kW, kH);
    if (!window) {
        std::fprintf(stderr, "korvessa: no window with OpenGL ES 3.0 (see the log above)\n");
        return 1;
    }
    HostOptions ho;
    ho.contentDir = o.contentDir;
    ho.dataDir = o.dataDir;
    ho.seed = o.seed;
    std::string error;
    auto host = GameHost::create(ho, error);
    if (!host) {
        std::fprintf(stderr, "korvessa: %s\n", error.c_str());
        return 1;
    }
    Screen::setSize(kW, kH);
    auto& renderer =
        host->world().emplaceSubsystem(std::make_unique<FrameRenderer>(o.contentDir, kW, kH));
    const std::string scene = o.scene.empty() ? kDefaultScene : o.scene;
    const bool loaded = !host->scenes().load(scene)->failed();
    host->scenes().finishPending();
    if (!loaded) {
        std::fprintf(stderr, "korvessa: the scene '%s' could not be started\n", scene.c_str());
        return 1;
    }
    for (int i = 0; i < kSettleFrames; ++i)
        host->world().frame();
    DroneVisionManager* vision = DroneVisionManager::Instance();
    if (!vision) {
        std::fprintf(stderr, "korvessa: the scene '%s' has no drone vision\n", scene.c_str());
        return 1;
    }
    Text* label = makeLabel();
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(3 * kTileW) * (3 * kTileH) * 4);
    for (int m = 0; m <= 8; ++m) {
        const auto mode = static_cast<VisionMode>(m);
        vision->ActivateVisionMode(mode);
        label->setText(mode == VisionMode::None ? "NONE" : DroneVisionManager::displayNameOf(mode));
        host->world().frame();
        place(renderer.readScreen(), m, sheet);
    }
    const bool written = PngWriter::write(o.file, 3 * kTileW, 3 * kTileH, sheet);
    host.reset(); // the renderer's GL objects go while the context is still there
    if (!written)
        std::fprintf(stderr, "korvessa: could not write %s\n", o.file.string().c_str());
    return written ? 0 : 1;
}

} // namespace kv
