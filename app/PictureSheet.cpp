/*
 * Opens the offscreen game and composes its frames into one picture of four bytes per pixel.
 * openStage() supplies window, host and renderer; place() averages a full-size screen into its
 * tile of the pixel buffer, and write() encodes the whole buffer as PNG. Labels and backdrop are
 * ordinary UI objects, so they have to be in the frame before it is read back and shrunk.
 */
#include "PictureSheet.h"

#include "GameHost.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"
#include "frontend/image/PngWriter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace kv {

PictureSheet::Stage::Stage() = default;
PictureSheet::Stage::Stage(Stage&&) noexcept = default;

PictureSheet::Stage::~Stage() {
    host.reset(); // the renderer's GL objects go while the context is still there
    window.reset();
}

std::unique_ptr<PictureSheet::Stage> PictureSheet::openStage(const HostOptions& options) {
    auto stage = std::make_unique<Stage>();
    // The window comes first because it brings the OpenGL context the renderer works in.
    stage->window = Window::openOffscreen(kWidth, kHeight);
    if (!stage->window) {
        std::fprintf(stderr, "korvessa: no window with OpenGL ES 3.0 (see the log above)\n");
        return nullptr;
    }
    std::string error;
    stage->host = GameHost::create(options, error);
    if (!stage->host) {
        std::fprintf(stderr, "korvessa: %s\n", error.c_str());
        // Returning here drops the stage, which closes the window opened above.
        return nullptr;
    }
    Screen::setSize(kWidth, kHeight);
    // The world takes ownership of the renderer; the stage keeps a plain pointer that must not be
    // used after the host is gone.
    stage->renderer = &stage->host->world().emplaceSubsystem(
        std::make_unique<FrameRenderer>(options.contentDir, kWidth, kHeight));
    return stage;
}

// Tile sizes are whole-number divisions: shrink 4 gives tiles of 320 x 180, and 8 columns a sheet
// 2560 wide. pixels_ is sized from tileW_ and tileH_, so it must stay declared after them. The
// buffer starts at zero, and tiles that are not placed stay so.
PictureSheet::PictureSheet(int columns, int rows, int shrink)
    : columns_(columns), rows_(rows), shrink_(shrink), tileW_(kWidth / shrink),
      tileH_(kHeight / shrink),
      pixels_(static_cast<std::size_t>(columns * tileW_) * (rows * tileH_) * 4) {}

// Expects an index from 0 to columns * rows - 1 and a screen of kWidth x kHeight pixels. With 8
// columns and 3 rows, index 10 lands in column 2, row 3 - 1 - 1 = 1 counted from the bottom.
void PictureSheet::place(const std::vector<std::uint8_t>& screen, int index) {
    // The pictures' rows start at the bottom.
    const int col = index % columns_, row = rows_ - 1 - index / columns_;
    const int area = shrink_ * shrink_;
    for (int y = 0; y < tileH_; ++y)
        for (int x = 0; x < tileW_; ++x)
            for (int c = 0; c < 4; ++c) {
                // Adds up one channel over the block of screen pixels that this tile pixel covers.
                int sum = 0;
                for (int dy = 0; dy < shrink_; ++dy)
                    for (int dx = 0; dx < shrink_; ++dx)
                        sum += screen[((y * shrink_ + dy) * kWidth + x * shrink_ + dx) * 4 + c];
                const std::size_t out =
                    ((static_cast<std::size_t>(row * tileH_ + y) * width()) + col * tileW_ + x) *
                        4 +
                    c;
                // Adding half the area rounds to the nearest value: with area 16, a sum of 40
                // gives 48 / 16 = 3 instead of 2.
                pixels_[out] = static_cast<std::uint8_t>((sum + area / 2) / area);
            }
}

bool PictureSheet::write(const std::filesystem::path& file) const {
    const bool written = PngWriter::write(file, width(), height(), pixels_);
    if (!written)
        std::fprintf(stderr, "korvessa: could not write %s\n", file.string().c_str());
    return written;
}

Text* PictureSheet::makeLabel(Vector2 size, float fontSize) {
    GameObject* root = GameObject::create("Sheet Label");
    root->addComponent<Canvas>()->setSortingOrder(1000);
    GameObject* back = GameObject::create("Label Back");
    back->transform().setParent(&root->transform());
    auto* rect = back->addComponent<RectTransform>();
    rect->setAnchors({0, 1}, {0, 1});
    rect->setPivot({0, 1});
    rect->setSizeDelta(size);
    rect->setAnchoredPosition({16, -16});
    back->addComponent<Image>()->setColor(Color{0, 0, 0, 0.72f});
    GameObject* label = GameObject::create("Label");
    label->transform().setParent(&back->transform());
    auto* lr = label->addComponent<RectTransform>();
    lr->setAnchors({0, 0}, {1, 1});
    lr->setSizeDelta({-28, 0});
    auto* text = label->addComponent<Text>();
    text->setFontSize(fontSize);
    text->setAlignment(TextAlignment::MiddleLeft);
    text->setColor(Color{1, 0.9f, 0.3f, 1});
    return text;
}

GameObject* PictureSheet::makeBackdrop() {
    GameObject* root = GameObject::create("Sheet Backdrop");
    // One below the label's 1000, so labels stay readable on top of the backdrop.
    root->addComponent<Canvas>()->setSortingOrder(999);
    GameObject* fill = GameObject::create("Backdrop Fill");
    fill->transform().setParent(&root->transform());
    auto* rect = fill->addComponent<RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    fill->addComponent<Image>()->setColor(Color{0.1f, 0.11f, 0.13f, 1});
    root->setActive(false);
    return root;
}

} // namespace kv
