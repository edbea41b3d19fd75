#include "ContentAssets.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/physics/LayerMask.h"

namespace kv {

void ContentAssets::load(const std::filesystem::path& contentRoot) {
    LayerMask::loadNames(contentRoot / "layers.json");
    AudioLibrary::loadFolder(contentRoot / "sounds");
}

} // namespace kv
