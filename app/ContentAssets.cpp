#include "ContentAssets.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/ContentFiles.h"
#include "platform/ui/Sprite.h"
#include "vision/DroneVisionProfile.h"

#include <functional>
#include <tuple>

namespace kv {

namespace {
// Reads the array `key` of the content file `file` and hands each entry to `read`; a file or
// entry that cannot be read is reported with its file and JSON pointer and skipped.
void forEachEntry(const std::filesystem::path& root, const char* file, const char* key,
                  const std::function<void(const nlohmann::json&)>& read, ContentProblems& out) {
    auto doc = ContentFiles::readJson(root, file, out);
    if (!doc)
        return;
    const auto list = doc->is_object() ? doc->find(key) : doc->end();
    if (list == doc->end() || !list->is_array()) {
        out.push_back({file, std::string("/") + key, "expected an array"});
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        try {
            read((*list)[i]);
        } catch (const nlohmann::json::exception& e) {
            out.push_back({file, "/" + std::string(key) + "/" + std::to_string(i), e.what()});
        }
    }
}

// {"materials": [{"name": "Ground", "color": [r, g, b, a], "mainTexture": "Grid",
//                 "mainTextureScale": [x, y]}, ...]}
void readMaterial(const nlohmann::json& m) {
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
}

// {"sprites": [{"name": "PageDot", "texture": "DotSmall", "region": [x, y, width, height]}, ...]}
void readSprite(const nlohmann::json& s) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = s.at("name").get<std::string>();
    sprite->texture = s.at("texture").get<std::string>();
    const auto& r = s.at("region");
    sprite->region = {r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(),
                      r.at(3).get<float>()};
    Assets::add<Sprite>(sprite->name, sprite);
}
} // namespace

namespace {
template <class T> void standIn(const std::string& name, bool add) {
    if (!add)
        Assets::remove<T>(name);
    else if (!Assets::find<T>(name))
        Assets::add<T>(name, std::make_shared<T>());
}
} // namespace

const std::vector<ContentAssets::ListFile>& ContentAssets::listFiles() {
    static const std::vector<ListFile> files{
        {"materials.json", Material::kAssetKind, &standIn<Material>},
        {"sprites.json", Sprite::kAssetKind, &standIn<Sprite>}};
    return files;
}

void ContentAssets::load(const std::filesystem::path& contentRoot, ContentProblems* problems) {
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
    ContentProblems found;
    for (const auto& [file, key, read] : {std::tuple{"materials.json", "materials", &readMaterial},
                                          std::tuple{"sprites.json", "sprites", &readSprite}}) {
        // For the check, a folder without the file has no such assets; its uses say so.
        std::error_code ec;
        if (problems && !std::filesystem::exists(contentRoot / file, ec))
            continue;
        forEachEntry(contentRoot, file, key, read, found);
    }
    if (problems)
        problems->insert(problems->end(), found.begin(), found.end());
    else
        for (const ContentProblem& p : found)
            Log::error(p.text());
    DroneVisionProfile::loadFolder(contentRoot);
}

} // namespace kv
