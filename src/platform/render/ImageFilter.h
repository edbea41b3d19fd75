#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/render/Material.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace kv {

class RenderTexture;

// Base of the full-screen filters on a camera's object. The camera runs the enabled ones in the
// order they were added (Camera::renderImage). A filter's parameters are plain fields read on
// every frame. The built-in kinds draw one pass with the shader named by shaderName(), their
// fields copied into its properties; a kind whose shader is not registered (headless) passes
// the image through unchanged. Game filters override onRenderImage instead.
class ImageFilter : public Behaviour {
    KV_COMPONENT(ImageFilter, Behaviour)

public:
    void onRenderImage(RenderTexture& source, RenderTexture& destination) override;
    void onDisable() override { material_.reset(); }

    // The shader of a built-in kind; empty for game filters.
    virtual const char* shaderName() const { return ""; }
    // The parameters as shader properties (see KV_FILTER_PARAM); kinds with more override it.
    virtual void writeProperties(Material& material) const;
    // The pass material, made on first use; null while the shader is unknown.
    const Material* material() const { return material_.get(); }
    // A built-in kind's pass material with the fields written into it, for a drawer that runs
    // several filters in one pass; null for game filters and while the shader is unknown.
    const Material* preparePass();

    // Registers a float, Color or Vector4 member of filter class C as a field and as the shader
    // property "_" + its name with the first letter raised ("pencilColor" -> "_PencilColor").
    template <class C, class M>
    static void addParameter(TypeBuilder<C>& t, const char* name, M C::*member) {
        static_assert(std::is_same_v<M, float> || std::is_same_v<M, Color> ||
                          std::is_same_v<M, Vector4>,
                      "a filter parameter is a float, Color or Vector4");
        t.field(name, member);
        addProperty(t.info(), name,
                    [member](const ImageFilter& f, Material& m, const std::string& property) {
                        const M& value = static_cast<const C&>(f).*member;
                        if constexpr (std::is_same_v<M, float>)
                            m.setFloat(property, value);
                        else if constexpr (std::is_same_v<M, Color>)
                            m.setColor(property, value);
                        else
                            m.setVector(property, value);
                    });
    }

private:
    using PropertyWriter =
        std::function<void(const ImageFilter&, Material&, const std::string& property)>;
    static void addProperty(const TypeInfo& type, std::string_view field, PropertyWriter write);

    std::unique_ptr<Material> material_;
};

} // namespace kv

// In a filter's KV_REGISTER body: `KV_FILTER_PARAM(intensity);` declares the parameter once,
// as the scene field "intensity" and the shader property "_Intensity".
#define KV_FILTER_PARAM(member)                                                                    \
    ::kv::ImageFilter::addParameter(t, #member,                                                    \
                                    &std::remove_reference_t<decltype(t)>::Class::member)
