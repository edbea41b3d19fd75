/*
 * Checks a content folder by building its scenes and templates and gathering the faults in one
 * list. report prints what run returns; run loads the named assets first, as references are
 * resolved against them, then has checkFiles go through the files. When an asset list cannot be
 * read at all, run learns the wanted names from the first pass, registers blank assets under them,
 * and makes a second pass whose result replaces the first.
 */
#include "ContentCheck.h"

#include "ContentAssets.h"

#include "game/MissionScenes.h"
#include "menus/MissionTable.h"
#include "mission/MissionContentCheck.h"
#include "platform/core/World.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

namespace kv {

namespace {

// The mission table, its problems under its own file name. Read only when there are
// missions to check against it.
MissionTable readMissionTable(const std::filesystem::path& root, ContentProblems& problems) {
    const std::string file = MissionTable::kFile;
    std::ifstream in(root / file, std::ios::binary);
    if (!in) {
        problems.push_back({file, "", "cannot be read, and the scene list has missions"});
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> found;
    MissionTable table = MissionTable::parse(text.str(), file, found);
    // parse returns plain strings, so the file name and the ": " after it are cut off and the
    // pointer is split from the message: "missions.json: /missions/2: bad" drops 15 characters and
    // gives "/missions/2" and "bad". The min keeps substr from throwing on a text shorter than
    // that prefix; a text with no pointer becomes the message whole.
    for (const std::string& p : found) {
        // "missions.json: /pointer: message"
        std::string rest = p.substr(std::min(p.size(), file.size() + 2));
        const auto colon = rest.find(": ");
        if (!rest.empty() && rest[0] == '/' && colon != std::string::npos)
            problems.push_back({file, rest.substr(0, colon), rest.substr(colon + 2)});
        else
            problems.push_back({file, "", rest});
    }
    return table;
}

// The texts carry the challenge's JSON place, such as /missions/2/challenges/0, so that a message
// using them can point at it. A mission the table lacks yields no challenges.
std::vector<MissionContentCheck::Challenge> challengesOf(const MissionTable& table, int mission) {
    std::vector<MissionContentCheck::Challenge> out;
    const MissionEntry* entry = table.mission(mission);
    if (!entry)
        return out;
    for (std::size_t i = 0; i < entry->challenges.size(); ++i) {
        const MissionChallenge& c = entry->challenges[i];
        out.push_back({c.kind, c.count,
                       "\"" + c.description + "\" (" + MissionTable::kFile + " /missions/" +
                           std::to_string(mission) + "/challenges/" + std::to_string(i) + ")"});
    }
    return out;
}

// The scene list, every template file and every scene file, built in a world of their own,
// and every mission scene judged winnable.
ContentProblems checkFiles(const std::filesystem::path& root) {
    ContentProblems problems;
    World world;
    TemplateLibrary templates(root);
    templates.setLogProblems(false);
    SceneList list = SceneList::read(root, problems);
    templates.loadAll(problems);

    std::vector<std::string> files;
    std::map<std::string, std::vector<int>> missionsOf; // scene file -> its missions
    // Several entries may name one file; it is built once, and its missions are collected so that
    // they are judged against that one build. A negative index marks a scene that is no mission.
    for (const SceneEntry& e : list.entries()) {
        if (std::find(files.begin(), files.end(), e.file) == files.end())
            files.push_back(e.file);
        if (const int mission = MissionScenes::missionIndexOfScene(e.position); mission >= 0)
            missionsOf[e.file].push_back(mission);
    }
    const MissionTable table =
        missionsOf.empty() ? MissionTable{} : readMissionTable(root, problems);
    // Files under scenes/ that the list does not name are checked too, after the listed ones and
    // without missions.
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
        // Growth of this count during the build means the file had faults. Those of earlier files
        // are already in the number, so they do not keep this file's missions from being judged.
        const std::size_t before = problems.size();
        builder.build(*objects, "/objects");
        // A scene that cannot be loaded is reported already; its missions are not judged.
        if (problems.size() == before)
            for (int mission : missionsOf[file]) {
                MissionContentCheck::Mission m{mission, file, {}, challengesOf(table, mission)};
                for (const ObjectBuilder::Root& r : builder.roots())
                    m.roots.push_back(r.object);
                MissionContentCheck::check(m, problems);
            }
        // This comes after the mission checks, which look at the builder's objects, and before the
        // next file is built in the same world.
        builder.discard();
        world.flushDestroyed();
    }
    return problems;
}
} // namespace

ContentProblems ContentCheck::run(const std::filesystem::path& root) {
    ContentProblems problems;
    ContentAssets::load(root, &problems);
    // A list file that cannot be read at all names no asset, and every use of its kind would
    // be a line of its own, with every template using one refused as well.
    std::vector<const ContentAssets::ListFile*> unread;
    // A fault of the whole file has no place, a "line " place, or a pointer with one slash such as
    // "/materials". "/materials/3" has a second slash and concerns a single entry, so the rest of
    // the list was still read and the file does not count as unread.
    for (const ContentAssets::ListFile& f : ContentAssets::listFiles())
        if (std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
                return p.file == f.file && (p.where.empty() || p.where.starts_with("line ") ||
                                            p.where.find('/', 1) == std::string::npos);
            }))
            unread.push_back(&f);
    ContentProblems found = checkFiles(root);
    if (unread.empty()) {
        problems.insert(problems.end(), found.begin(), found.end());
        return problems;
    }
    // So the names its uses give stand in for the assets while the rest is checked again,
    // and the file is told once with the count.
    std::vector<std::pair<const ContentAssets::ListFile*, std::vector<std::string>>> standIns;
    for (const ContentAssets::ListFile* f : unread) {
        const std::string missing = std::string("no ") + f->assetKind + " named '";
        std::vector<std::string> names;
        std::size_t uses = 0;
        // The quoted name is cut from the message: past the prefix, "Ground'" is left, and
        // pop_back drops the quote. Three uses of Ground and one of Grid would give 4 uses of 2
        // names.
        for (const ContentProblem& p : found)
            if (p.message.starts_with(missing) && p.message.back() == '\'') {
                ++uses;
                std::string name = p.message.substr(missing.size());
                name.pop_back();
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(name);
            }
        for (const std::string& n : names)
            f->standIn(n, true);
        if (uses > 0)
            problems.push_back({f->file, "",
                                std::to_string(uses) + " use(s) of " +
                                    std::to_string(names.size()) + " " + f->assetKind +
                                    " name(s) in scenes and templates cannot be checked until "
                                    "it can be read"});
        standIns.push_back({f, std::move(names)});
    }
    found = checkFiles(root);
    // The blanks are taken away so that they do not outlive the check among the named assets.
    // Their names were reported missing in the first pass, so no loaded asset goes with them.
    for (auto& [f, names] : standIns)
        for (const std::string& n : names)
            f->standIn(n, false);
    problems.insert(problems.end(), found.begin(), found.end());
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
