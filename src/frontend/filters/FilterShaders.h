#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// GLSL ES 3.00 sources of the full-screen passes, by the shader names the image filters ask
// for ("Filters/Grayscale", ...).
//
// Every filter kind is written once, as a stage: a function of a pixel that reads the stage
// before it at any pixel (neighbours included). A pass is a chain of stages over `_MainTex`,
// so one filter is a chain of one and a camera's whole stack of filters is one pass. Stage k
// (from 1) gets its material's properties as uniforms named "s<k>" + the property
// ("s2_Fade"); every pass also has `_MainTex`, `_MainTex_TexelSize` (1/width, 1/height,
// width, height) and `_Time` (game seconds). Between stages a value is clamped and rounded to
// 8 bits, as a picture in between two passes would be, so a chain draws what the same
// filters draw one pass after another.
class FilterShaders {
public:
    static constexpr const char* kCopy = "Copy";

    static const char* vertexSource();
    // The pass of one shader; empty for a name without one.
    static std::string fragmentSource(std::string_view shaderName);
    // One pass running the stages in order; empty when a name has no stage (or for Copy).
    static std::string fragmentSource(const std::vector<std::string_view>& stages);
    // The uniform of property `property` of stage `stage` (from 1).
    static std::string stageUniform(int stage, std::string_view property);
    // Every name with a pass, the copy included.
    static std::vector<std::string> names();
};

} // namespace kv
