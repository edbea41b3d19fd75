#include "ContentCheck.h"

#include "ContentAssets.h"

#include "platform/core/World.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <ostream>

namespace kv {

ContentProblems ContentCheck::run(const std::filesystem::path& root) {
    ContentProblems problems;
    ContentAssets::load(root);
    World world;
    TemplateLibrary templates(root);
    templates.setLogProblems(false);
    SceneList list = SceneList::read(root, problems);
    templates.loadAll(problems);

    std::vector<std::string> files;
    for (const SceneEntry& e : list.entries())
        files.push_back(e.file);
    for (const std::string& f : ContentFiles::listJson(root, "scenes"))
        if (std::find(files.begin(), files.end(), f) == files.end())
            files.push_back(f);

    for (const std::string& file : files) {
        auto doc = ContentFiles::readJson(root, file, problems);
        if (!doc)
            continue;
        const nlohmann::json* objects = SceneLoader::sceneObjects(*doc, file, problems);
        if (!objects)
            continue;
        world.setActiveScene(world.newSceneId());
        ObjectBuilder builder(
            file, problems, [&](std::string_view n) { return templates.find(n); }, false);
        builder.build(*objects, "/objects");
        builder.discard();
        world.flushDestroyed();
    }
    return problems;
}

int ContentCheck::report(const std::filesystem::path& root, std::ostream& out, std::ostream& err) {
    ContentProblems problems = run(root);
    for (const ContentProblem& p : problems)
        err << p.text() << '\n';
    if (problems.empty())
        out << "content check: " << root.string() << " is fine\n";
    else
        err << "content check: " << problems.size() << " problem(s) in " << root.string() << '\n';
    return problems.empty() ? 0 : 1;
}

} // namespace kv
