/*
 * Checks a bottom-up RGBA picture and passes it to stb_image_write with a negative stride, which
 * flips it without a copy.
 */
#include "frontend/image/PngWriter.h"

#include "platform/core/Log.h"

#include <stb_image_write.h>

namespace kv {

bool PngWriter::write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Must come before the pointer arithmetic below: a height of 0 has no last row to start from.
    if (width <= 0 || height <= 0 || rgba.size() < stride * static_cast<std::size_t>(height)) {
        Log::error("[Frontend] No picture to write to " + file.string());
        return false;
    }
    // PNG rows run top-down: start at the last row and step backwards.
    const std::uint8_t* top = rgba.data() + stride * static_cast<std::size_t>(height - 1);
    // Width 2 gives a stride of -8 bytes.
    if (!stbi_write_png(file.string().c_str(), width, height, 4, top, -static_cast<int>(stride))) {
        Log::error("[Frontend] Could not write the picture " + file.string());
        return false;
    }
    return true;
}

} // namespace kv
