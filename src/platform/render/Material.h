#pragma once

#include "platform/core/HideFlags.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Shader.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kv {

// What a surface or a filter pass is drawn with: a shader and its named properties. The
// colour is the property "_Color", the main texture and its offset and scale are "_MainTex".
class Material {
public:
    static constexpr const char* kAssetKind = "Material";

    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {}

    std::string name;
    std::shared_ptr<Shader> shader;
    HideFlags hideFlags = HideFlags::None;
    Color color = Color::white();
    std::string mainTexture; // texture asset name; empty: none
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale = Vector2::one();

    void setFloat(std::string_view property, float value);
    // 0 when unset.
    float getFloat(std::string_view property) const;
    void setVector(std::string_view property, Vector4 value);
    Vector4 getVector(std::string_view property) const;
    void setColor(std::string_view property, Color value);
    Color getColor(std::string_view property) const;
    void setTextureOffset(std::string_view property, Vector2 offset);
    Vector2 getTextureOffset(std::string_view property) const;
    bool hasProperty(std::string_view property) const;

    using Floats = std::map<std::string, float, std::less<>>;
    using Vectors = std::map<std::string, Vector4, std::less<>>;
    const Floats& floats() const { return floats_; }
    const Vectors& vectors() const { return vectors_; }

private:
    Floats floats_;
    Vectors vectors_;
    std::map<std::string, Vector2, std::less<>> textureOffsets_;
};

} // namespace kv
