/*
 * Stores shader properties by name in separate float, vector and texture offset tables. The names
 * "_Color" and "_MainTex" are routed to the public members instead, so the color and offset
 * accessors agree with code that uses those members directly.
 */
#include "platform/render/Material.h"

namespace kv {

namespace {
// The maps compare with std::less<>, so looking up a string_view builds no string; one is made
// only when a new key is inserted.
template <class M, class K, class V> void put(M& map, K key, V value) {
    auto it = map.find(key);
    if (it == map.end())
        map.emplace(std::string(key), value);
    else
        it->second = value;
}
// Reading an unset property gives the type's default and does not add an entry, so hasProperty()
// is unaffected by reads.
template <class M, class K> auto get(const M& map, K key) -> typename M::mapped_type {
    auto it = map.find(key);
    return it == map.end() ? typename M::mapped_type{} : it->second;
}
} // namespace

void Material::setFloat(std::string_view property, float value) {
    put(floats_, property, value);
}

float Material::getFloat(std::string_view property) const {
    return get(floats_, property);
}

void Material::setVector(std::string_view property, Vector4 value) {
    put(vectors_, property, value);
}

Vector4 Material::getVector(std::string_view property) const {
    return get(vectors_, property);
}

void Material::setColor(std::string_view property, Color value) {
    if (property == "_Color")
        color = value;
    else
        setVector(property, value.toVector4());
}

Color Material::getColor(std::string_view property) const {
    return property == "_Color" ? color : Color::fromVector4(getVector(property));
}

void Material::setTextureOffset(std::string_view property, Vector2 offset) {
    if (property == "_MainTex")
        mainTextureOffset = offset;
    else
        put(textureOffsets_, property, offset);
}

Vector2 Material::getTextureOffset(std::string_view property) const {
    return property == "_MainTex" ? mainTextureOffset : get(textureOffsets_, property);
}

bool Material::hasProperty(std::string_view property) const {
    // The two built-in names count as present even when nobody has set them.
    return property == "_Color" || property == "_MainTex" || floats_.contains(property) ||
           vectors_.contains(property) || textureOffsets_.contains(property);
}

} // namespace kv
