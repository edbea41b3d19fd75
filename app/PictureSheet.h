#pragma once

#include "platform/math/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class FrameRenderer;
class GameHost;
class GameObject;
class Text;
class Window;
struct HostOptions;

// One picture of many frames side by side, as `--contact-sheet` and `--mission-sheet` write
// it: the game runs offscreen on the simulated clock at kWidth x kHeight, each frame read
// back is shrunk into a tile of the grid, and labels drawn over the frames say what each
// tile shows.
class PictureSheet {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    // The offscreen window, the game on it and its renderer, made in that order (and gone
    // in the other).
    struct Stage {
        std::unique_ptr<Window> window;
        std::unique_ptr<GameHost> host;
        FrameRenderer* renderer = nullptr;
        Stage();
        Stage(Stage&&) noexcept;
        ~Stage();
    };
    // Null, after a message on standard error, when no window or game can be had.
    static std::unique_ptr<Stage> openStage(const HostOptions& options);

    // Tiles are the screen divided by `shrink` (a whole number).
    PictureSheet(int columns, int rows, int shrink);
    int width() const { return columns_ * tileW_; }
    int height() const { return rows_ * tileH_; }

    // Shrinks a screen read back (row 0 at the bottom) into tile `index` (rows of tiles from
    // the top, left to right).
    void place(const std::vector<std::uint8_t>& screen, int index);
    // False, after a message on standard error, when the file cannot be written.
    bool write(const std::filesystem::path& file) const;

    // A label of `size` screen pixels in the top-left corner, over everything the scene
    // draws; on its own root object.
    static Text* makeLabel(Vector2 size, float fontSize);
    // A dark screen under the labels and over the scene, for tiles with nothing to show;
    // starts hidden.
    static GameObject* makeBackdrop();

private:
    int columns_, rows_, shrink_, tileW_, tileH_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace kv
