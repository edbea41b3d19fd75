#include "platform/render/ImageFilter.h"

#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

namespace kv {

KV_REGISTER(ImageFilter) {}

const Material* ImageFilter::preparePass() {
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
