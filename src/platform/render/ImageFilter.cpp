#include "platform/render/ImageFilter.h"

#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

namespace kv {

KV_REGISTER(ImageFilter) {}

void ImageFilter::onRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (!material_) {
        if (auto shader = Shader::find(shaderName())) {
            material_ = std::make_unique<Material>(std::move(shader));
            material_->hideFlags = HideFlags::HideAndDontSave;
        }
    }
    if (!material_) {
        Graphics::blit(source, destination);
        return;
    }
    writeProperties(*material_);
    Graphics::blit(source, destination, *material_);
}

} // namespace kv
