/*
 * Reads one JSON scene, builds its objects and activates them only if the problem list shared by
 * reading and building stays empty.
 */
#include "DemoScene.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/SceneLoader.h"

namespace kv {

namespace {
constexpr const char* kSceneFile = "scenes/Demo.json";

void report(const ContentProblems& problems) {
    for (const ContentProblem& p : problems)
        Log::error("Demo scene: " + p.text());
}

} // namespace

bool DemoScene::load(const std::filesystem::path& contentRoot, SceneLoader& scenes) {
    ContentProblems problems;
    auto doc = ContentFiles::readJson(contentRoot, kSceneFile, problems);
    const nlohmann::json* objects =
        doc ? SceneLoader::sceneObjects(*doc, kSceneFile, problems) : nullptr;
    if (!objects) {
        report(problems);
        return false;
    }
    ObjectBuilder builder(
        kSceneFile, problems,
        [&scenes](std::string_view name) { return scenes.templates().find(name); }, false);
    builder.build(*objects, "/objects");
    // The outcome of build() is judged by the shared list, so this check must come before
    // activate(); one problem is enough to discard the whole build.
    if (!problems.empty()) {
        report(problems);
        builder.discard();
        return false;
    }
    builder.activate();
    return true;
}

} // namespace kv
