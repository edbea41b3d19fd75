#pragma once

#include "platform/render/ImageFilter.h"
#include "platform/render/Material.h"

#include <memory>

namespace kv {

// The game's own glitch, noise and scan-line look for a camera, one shader pass. Its animation
// time runs on game time, so the picture stands still while the game clock is stopped.
class MobileGlitchFilter : public ImageFilter {
    KV_COMPONENT(MobileGlitchFilter, ImageFilter)

public:
    static constexpr const char* kShaderName = "Filters/Mobile_Glitch3";

    std::shared_ptr<Shader> SCShader; // looked up at start
    float TimeX = 1.0f;               // animation time; back to 0 once past 100
    std::unique_ptr<Material> SCMaterial;
    float _Glitch = 0.5f;
    float _Noise = 0.5f;
    float _ScanLines = 0.3f;

    void start() override;
    void onDisable() override;
    void onRenderImage(RenderTexture& source, RenderTexture& destination) override;
};

} // namespace kv
