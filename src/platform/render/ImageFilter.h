#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

#include <memory>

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
    // The fields as shader properties.
    virtual void writeProperties(Material& material) const { (void)material; }
    // The pass material, made on first use; null while the shader is unknown.
    const Material* material() const { return material_.get(); }
    // A built-in kind's pass material with the fields written into it, for a drawer that runs
    // several filters in one pass; null for game filters and while the shader is unknown.
    const Material* preparePass();

private:
    std::unique_ptr<Material> material_;
};

} // namespace kv
