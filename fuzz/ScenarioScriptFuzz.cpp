// Feeds arbitrary bytes to the scenario script reader, the check of each command's shape and
// the readers of the values its commands take. Nothing may crash.
#include "scenario/ScenarioScript.h"
#include "scenario/ScenarioSyntax.h"
#include "scenario/ScenarioValues.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kv::scenario;
    ScenarioScript script = ScenarioScript::parse({reinterpret_cast<const char*>(data), size});
    for (const ScenarioLine& line : script.lines) {
        ScenarioSyntax::check(line.words);
        for (const std::string& word : line.words) {
            ScenarioValues::toInt(word);
            ScenarioValues::toNumber(word);
            ScenarioValues::toBool(word);
            ScenarioValues::toJson(word);
            ScenarioValues::matches(nlohmann::json::array({1, "a"}), word, 1e-3);
            ScenarioValues::toWallTime(word);
            ScenarioValues::toPlatform(word);
        }
    }
    return 0;
}
