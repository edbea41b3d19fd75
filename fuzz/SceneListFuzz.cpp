// Feeds arbitrary bytes to the reader of the scene list. Nothing may crash.
#include "FuzzContentFolder.h"
#include "platform/scene/SceneList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzContentFolder content;
    content.write(kv::SceneList::kFile, {reinterpret_cast<const char*>(data), size});
    kv::ContentProblems problems;
    kv::SceneList::read(content.root(), problems);
    return 0;
}
