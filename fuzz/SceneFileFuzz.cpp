// Feeds arbitrary bytes to the scene-file reader: parsing, then building the objects in a
// world of its own and throwing them away. Nothing may crash; faults are reported.
#include "platform/core/World.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kv::ContentProblems problems;
    auto doc = kv::ContentFiles::parse(text, "fuzz.json", problems);
    if (!doc)
        return 0;
    kv::World world;
    const nlohmann::json* objects = kv::SceneLoader::sceneObjects(*doc, "fuzz.json", problems);
    if (!objects)
        return 0;
    kv::ObjectBuilder builder(
        "fuzz.json", problems, [](std::string_view) { return nullptr; }, false);
    builder.build(*objects, "/objects");
    builder.discard();
    world.flushDestroyed();
    return 0;
}
