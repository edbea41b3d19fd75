// Feeds arbitrary bytes to the template library as a template file: indexing, the loop check,
// and building the templates as assets of a world of its own. Nothing may crash.
#include "FuzzContentFolder.h"
#include "platform/core/World.h"
#include "platform/scene/TemplateLibrary.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzContentFolder content;
    content.write("templates/T.json", {reinterpret_cast<const char*>(data), size});
    kv::World world;
    kv::TemplateLibrary templates(content.root());
    templates.setLogProblems(false);
    kv::ContentProblems problems;
    templates.loadAll(problems);
    for (const std::string& name : templates.names())
        templates.find(name);
    return 0;
}
