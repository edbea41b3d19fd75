// Feeds arbitrary bytes to the content assets as the materials file. Nothing may crash.
#include "ContentAssets.h"
#include "FuzzContentFolder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzContentFolder content;
    content.write("materials.json", {reinterpret_cast<const char*>(data), size});
    kv::ContentAssets::load(content.root());
    return 0;
}
