#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// GLSL ES 3.00 sources of the full-screen passes, by the shader names the image filters ask
// for ("Filters/Grayscale", ...). Every pass samples `_MainTex` and gets `_MainTex_TexelSize`
// (1/width, 1/height, width, height) and `_Time` (game seconds) besides its own properties.
class FilterShaders {
public:
    static constexpr const char* kCopy = "Copy";

    static const char* vertexSource();
    // Empty for a name without a pass.
    static std::string fragmentSource(std::string_view shaderName);
    // Every name with a pass, the copy included.
    static std::vector<std::string> names();
};

} // namespace kv
