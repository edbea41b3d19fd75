/*
 * Draws a filter's pass and copies its fields into the material's shader properties. Parameters
 * are registered per class in a shared table through addProperty(). On each draw preparePass()
 * creates the material if needed and has writeProperties() refresh it from the fields.
 */
#include "platform/render/ImageFilter.h"

#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

#include <cctype>
#include <map>
#include <vector>

namespace kv {

KV_REGISTER(ImageFilter) {}

namespace {
struct Property {
    std::string name;
    std::function<void(const ImageFilter&, Material&, const std::string&)> write;
};
// Each filter class's parameters, in registration order.
std::map<const TypeInfo*, std::vector<Property>>& properties() {
    static std::map<const TypeInfo*, std::vector<Property>> table;
    return table;
}
} // namespace

void ImageFilter::addProperty(const TypeInfo& type, std::string_view field, PropertyWriter write) {
    std::string name = "_" + std::string(field);
    // The cast matters because toupper is undefined for negative char values.
    name[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[1])));
    properties()[&type].push_back({std::move(name), std::move(write)});
}

void ImageFilter::writeProperties(Material& material) const {
    // Climbs from the object's own class to its bases, so a derived filter also writes the
    // parameters it inherits.
    for (const TypeInfo* t = &type(); t; t = t->base()) {
        auto it = properties().find(t);
        if (it != properties().end())
            for (const Property& p : it->second)
                p.write(*this, material, p.name);
    }
}

const Material* ImageFilter::preparePass() {
    // A failed lookup is not remembered, so a shader registered later is picked up on the next
    // call.
    if (!material_ && *shaderName()) {
        if (auto shader = Shader::find(shaderName())) {
            material_ = std::make_unique<Material>(std::move(shader));
            material_->hideFlags = HideFlags::HideAndDontSave;
        }
    }
    if (material_)
        writeProperties(*material_);
    return material_.get();
}

void ImageFilter::onRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (const Material* m = preparePass())
        Graphics::blit(source, destination, *m);
    else
        Graphics::blit(source, destination);
}

} // namespace kv
