#include "ContentAssets.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/ContentFiles.h"
#include "vision/DroneVisionProfile.h"

namespace kv {

namespace {
constexpr const char* kMaterialsFile = "materials.json";

// {"materials": [{"name": "Ground", "color": [r, g, b, a], "mainTexture": "Grid",
//                 "mainTextureScale": [x, y]}, ...]}
void readMaterials(const std::filesystem::path& root) {
    ContentProblems problems;
    auto doc = ContentFiles::readJson(root, kMaterialsFile, problems);
    if (!doc) {
        for (const ContentProblem& p : problems)
            Log::error(p.text());
        return;
    }
    const auto list = doc->find("materials");
    if (list == doc->end() || !list->is_array()) {
        Log::error(std::string(kMaterialsFile) + ": /materials: expected an array");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& m = (*list)[i];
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
            Log::error(std::string(kMaterialsFile) + ": /materials/" + std::to_string(i) + ": " +
                       e.what());
        }
    }
}
} // namespace

void ContentAssets::load(const std::filesystem::path& contentRoot) {
    LayerMask::loadNames(contentRoot / "layers.json");
    AudioLibrary::loadFolder(contentRoot / "sounds");
    AnimationLibrary::loadFolder(contentRoot / "animations");
    // The unit primitives are named meshes ("Box", "Sphere", ...) for every scene.
    for (PrimitiveKind k : {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Cylinder,
                            PrimitiveKind::Capsule, PrimitiveKind::Plane, PrimitiveKind::Cone}) {
        auto mesh = Mesh::primitive(k);
        if (!Assets::find<Mesh>(mesh->name))
            Assets::add<Mesh>(mesh->name, mesh);
    }
    readMaterials(contentRoot);
    DroneVisionProfile::loadFolder(contentRoot);
}

} // namespace kv
