#include "DemoScene.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/SceneLoader.h"

namespace kv {

namespace {
constexpr const char* kSceneFile = "demo/Demo.json";
constexpr const char* kMaterialsFile = "demo/materials.json";

void report(const ContentProblems& problems) {
    for (const ContentProblem& p : problems)
        Log::error("Demo scene: " + p.text());
}

// {"materials": [{"name": "Ground", "color": [r, g, b, a], "mainTexture": "Grid",
//                 "mainTextureScale": [x, y]}, ...]}
void readMaterials(const std::filesystem::path& root) {
    ContentProblems problems;
    auto doc = ContentFiles::readJson(root, kMaterialsFile, problems);
    if (!doc) {
        report(problems);
        return;
    }
    const auto list = doc->find("materials");
    if (list == doc->end() || !list->is_array()) {
        Log::error(std::string("Demo scene: ") + kMaterialsFile +
                   ": /materials: expected an array");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& m = (*list)[i];
        const std::string where = std::string(kMaterialsFile) + ": /materials/" + std::to_string(i);
        try {
            auto material = std::make_shared<Material>();
            material->name = m.at("name").get<std::string>();
            if (m.contains("color")) {
                const auto& c = m["color"];
                material->color = {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                                   c.size() > 3 ? c[3].get<float>() : 1.0f};
            }
            material->mainTexture = m.value("mainTexture", std::string());
            if (m.contains("mainTextureScale"))
                material->mainTextureScale = {m["mainTextureScale"].at(0).get<float>(),
                                              m["mainTextureScale"].at(1).get<float>()};
            Assets::add<Material>(material->name, material);
        } catch (const nlohmann::json::exception& e) {
            Log::error("Demo scene: " + where + ": " + e.what());
        }
    }
}
} // namespace

void DemoScene::registerAssets(const std::filesystem::path& contentRoot) {
    for (PrimitiveKind k : {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Cylinder,
                            PrimitiveKind::Capsule, PrimitiveKind::Plane, PrimitiveKind::Cone}) {
        auto mesh = Mesh::primitive(k);
        if (!Assets::find<Mesh>(mesh->name))
            Assets::add<Mesh>(mesh->name, mesh);
    }
    readMaterials(contentRoot);
}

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
    if (!problems.empty()) {
        report(problems);
        builder.discard();
        return false;
    }
    builder.activate();
    return true;
}

} // namespace kv
