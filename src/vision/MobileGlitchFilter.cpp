/*
 * Draws a glitch effect over the camera image by feeding a running clock and the strength fields
 * to a shader on each render. The material is made when first needed and released when the filter
 * is disabled.
 */
#include "vision/MobileGlitchFilter.h"

#include "platform/core/Time.h"
#include "platform/device/SystemInfo.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

namespace kv {

KV_REGISTER(MobileGlitchFilter) {
    KV_FIELD(TimeX);
    KV_FIELD(_Glitch);
    KV_FIELD(_Noise);
    KV_FIELD(_ScanLines);
}

void MobileGlitchFilter::start() {
    SCShader = Shader::find(kShaderName);
    if (!SystemInfo::supportsImageEffects())
        setEnabled(false);
}

void MobileGlitchFilter::onDisable() {
    ImageFilter::onDisable();
    SCMaterial.reset();
}

void MobileGlitchFilter::onRenderImage(RenderTexture& source, RenderTexture& destination) {
    // Without the shader the image is copied through unchanged, so the picture does not go
    // missing.
    if (!SCShader) {
        Graphics::blit(source, destination);
        return;
    }
    TimeX += Time::deltaTime();
    // The clock restarts at 0 once it passes 100, which keeps the value sent to the shader small.
    if (TimeX > 100.0f)
        TimeX = 0.0f;
    // Also runs after a disable and enable, since onDisable() drops the material.
    if (!SCMaterial) {
        SCMaterial = std::make_unique<Material>(SCShader);
        SCMaterial->hideFlags = HideFlags::HideAndDontSave;
    }
    SCMaterial->setFloat("_TimeX", TimeX);
    SCMaterial->setFloat("_Glitch", _Glitch);
    SCMaterial->setFloat("_Noise", _Noise);
    SCMaterial->setFloat("_ScanLines", _ScanLines);
    SCMaterial->setVector("_ScreenResolution", Vector4{static_cast<float>(source.width()),
                                                       static_cast<float>(source.height()), 0, 0});
    Graphics::blit(source, destination, *SCMaterial);
}

} // namespace kv
