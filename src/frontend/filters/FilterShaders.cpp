#include "frontend/filters/FilterShaders.h"

#include <array>
#include <utility>

// Sections: shared prelude, the glitch body, one pass per filter kind, the table.

namespace kv {

namespace {

// A triangle that covers the screen; no vertex buffer needed.
constexpr const char* kVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kPrelude = R"(#version 300 es
precision highp float;
in vec2 v_uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Time;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

vec3 rgb2hsv(vec3 c) {
    vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

vec3 hsv2rgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

// Sobel gradient of the brightness, 1 across a full black-to-white step.
float sobel(vec2 uv, vec2 d) {
    float tl = luma(texture(_MainTex, uv + vec2(-d.x, d.y)).rgb);
    float t = luma(texture(_MainTex, uv + vec2(0.0, d.y)).rgb);
    float tr = luma(texture(_MainTex, uv + d).rgb);
    float l = luma(texture(_MainTex, uv - vec2(d.x, 0.0)).rgb);
    float r = luma(texture(_MainTex, uv + vec2(d.x, 0.0)).rgb);
    float bl = luma(texture(_MainTex, uv - d).rgb);
    float b = luma(texture(_MainTex, uv - vec2(0.0, d.y)).rgb);
    float br = luma(texture(_MainTex, uv + vec2(d.x, -d.y)).rgb);
    float gx = (tr + 2.0 * r + br) - (tl + 2.0 * l + bl);
    float gy = (tl + 2.0 * t + tr) - (bl + 2.0 * b + br);
    return length(vec2(gx, gy)) * 0.25;
}
)";

// Tearing bands, drifting colour channels, grain and scan lines. All amounts at 0 give the
// picture back unchanged.
constexpr const char* kGlitchBody = R"(
vec3 glitchImage(vec2 uv, float t, float glitch, float noise, float scan, vec2 pixels) {
    float band = floor(uv.y * 32.0);
    float moment = floor(t * 10.0);
    float torn = step(1.0 - 0.12 * glitch, hash12(vec2(band, moment)));
    float tear = torn * (hash12(vec2(moment, band + 7.0)) - 0.5) * 0.08 * glitch;
    vec2 st = vec2(uv.x + tear, uv.y);
    float split = (0.002 + 0.01 * torn) * glitch;
    vec3 c = vec3(texture(_MainTex, st + vec2(split, 0.0)).r, texture(_MainTex, st).g,
                  texture(_MainTex, st - vec2(split, 0.0)).b);
    float grain = hash12(floor(uv * pixels) + fract(t * 7.0) * 113.0) - 0.5;
    c += grain * 0.2 * noise;
    float line = 0.5 + 0.5 * sin(uv.y * pixels.y * 3.14159);
    return c * (1.0 - scan * 0.4 * line);
}
)";

constexpr const char* kCopyPass = R"(
void main() { fragColor = texture(_MainTex, v_uv); }
)";

constexpr const char* kGlitchPass = R"(
uniform float _Intensity;
uniform float _Noise;
void main() {
    float g = clamp(_Intensity, 0.0, 1.0);
    vec3 c = glitchImage(v_uv, _Time, g, clamp(_Noise, 0.0, 1.0) * 0.5, 0.25 * g,
                         _MainTex_TexelSize.zw);
    fragColor = vec4(c, texture(_MainTex, v_uv).a);
}
)";

constexpr const char* kMobileGlitchPass = R"(
uniform float _TimeX;
uniform float _Glitch;
uniform float _Noise;
uniform float _ScanLines;
uniform vec4 _ScreenResolution;
void main() {
    vec2 pixels = _ScreenResolution.x > 0.0 ? _ScreenResolution.xy : _MainTex_TexelSize.zw;
    vec3 c = glitchImage(v_uv, _TimeX, _Glitch, _Noise, _ScanLines, pixels);
    fragColor = vec4(c, texture(_MainTex, v_uv).a);
}
)";

constexpr const char* kGrayscalePass = R"(
uniform float _Fade;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(mix(c.rgb, vec3(luma(c.rgb)), clamp(_Fade, 0.0, 1.0)), c.a);
}
)";

constexpr const char* kColorPresetPass = R"(
uniform float _Blend;
uniform vec4 _Row0;
uniform vec4 _Row1;
uniform vec4 _Row2;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec4 p = vec4(c.rgb, 1.0);
    vec3 graded = vec3(dot(_Row0, p), dot(_Row1, p), dot(_Row2, p));
    fragColor = vec4(mix(c.rgb, graded, clamp(_Blend, 0.0, 1.0)), c.a);
}
)";

// `_Colors` levels per channel, counted in the gamma-bent space so dark parts keep detail;
// `_GreenModifier` scales the green levels and `_Value4` blends the posterized picture in.
constexpr const char* kPosterizePass = R"(
uniform float _Gamma;
uniform float _Colors;
uniform float _GreenModifier;
uniform float _Value4;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float gamma = max(_Gamma, 0.05);
    float steps = max(floor(_Colors), 2.0) - 1.0;
    vec3 bent = pow(clamp(c.rgb, 0.0, 1.0), vec3(gamma));
    vec3 q = pow(floor(bent * steps + 0.5) / steps, vec3(1.0 / gamma));
    q.g *= _GreenModifier;
    fragColor = vec4(mix(c.rgb, q, clamp(_Value4, 0.0, 1.0)), c.a);
}
)";

// Brightness read as heat through a cold-to-hot palette; hot parts bleed a halo into their
// surroundings so warm bodies glow, and a CRT pattern rolls over the picture.
constexpr const char* kThermalPass = R"(
uniform float _Speed;
uniform float _Fade;
uniform float _Crt;
uniform float _Curve;
uniform float _Color1;
uniform float _Color2;
uniform float _Color3;

float heatAt(vec2 uv) {
    return pow(clamp(luma(texture(_MainTex, uv).rgb), 0.0, 1.0), max(_Curve, 0.05));
}

vec3 palette(float h) {
    vec3 c0 = vec3(0.0, 0.03, 0.28) * _Color1;
    vec3 c1 = vec3(0.32, 0.0, 0.7) * _Color1;
    vec3 c2 = vec3(0.95, 0.08, 0.3) * _Color2;
    vec3 c3 = vec3(1.0, 0.55, 0.0) * _Color3;
    vec3 c4 = vec3(1.0, 1.0, 0.7) * _Color3;
    if (h < 0.25) return mix(c0, c1, h * 4.0);
    if (h < 0.5) return mix(c1, c2, (h - 0.25) * 4.0);
    if (h < 0.75) return mix(c2, c3, (h - 0.5) * 4.0);
    return mix(c3, c4, (h - 0.75) * 4.0);
}

void main() {
    vec4 src = texture(_MainTex, v_uv);
    float heat = heatAt(v_uv);
    vec2 r = _MainTex_TexelSize.xy * 4.0;
    float halo = (heatAt(v_uv + vec2(r.x, 0.0)) + heatAt(v_uv - vec2(r.x, 0.0)) +
                  heatAt(v_uv + vec2(0.0, r.y)) + heatAt(v_uv - vec2(0.0, r.y))) * 0.25;
    heat = max(heat, halo * 0.85);
    vec3 c = palette(heat);
    float rows = v_uv.y * _MainTex_TexelSize.w * 0.5 + _Time * _Speed * 12.0;
    float scan = 0.88 + 0.12 * sin(rows);
    vec2 d = v_uv - 0.5;
    float vignette = 1.0 - dot(d, d) * 0.9;
    c *= mix(1.0, scan * vignette, clamp(_Crt, 0.0, 1.0));
    fragColor = vec4(mix(src.rgb, c, clamp(_Fade, 0.0, 1.0)), src.a);
}
)";

// Pencil strokes where the picture has edges, on blue drafting paper with a faint grid. The
// strokes jitter a few times a second like redrawn lines and fade towards the corners.
constexpr const char* kBlueprintPass = R"(
uniform vec4 _PencilColor;
uniform float _PencilSize;
uniform float _PencilCorrection;
uniform float _Intensity;
uniform float _AnimationSpeed;
uniform float _CornerLoss;
uniform float _PaperToBackColorFade;
uniform float _BlendWithOriginal;
uniform vec4 _BackColor;
void main() {
    vec4 src = texture(_MainTex, v_uv);
    float frame = floor(_Time * 6.0 * _AnimationSpeed);
    vec2 wobble = (vec2(hash12(vec2(frame, 1.0)), hash12(vec2(frame, 2.0))) - 0.5) *
                  _MainTex_TexelSize.xy * 1.5;
    float aspect = _MainTex_TexelSize.z / _MainTex_TexelSize.w;
    vec2 stepUv = max(vec2(_PencilSize, _PencilSize * aspect), _MainTex_TexelSize.xy);
    float edge = sobel(v_uv + wobble, stepUv);
    float stroke = clamp((edge - (1.0 - _PencilCorrection) * 0.4) * 3.0 * _Intensity, 0.0, 1.0);
    vec2 cell = fract(v_uv * _MainTex_TexelSize.zw / 32.0);
    float grid = max(step(cell.x, 0.04), step(cell.y, 0.04)) * 0.1;
    vec3 paper = _BackColor.rgb + grid;
    paper = mix(paper, _BackColor.rgb * (0.6 + 0.8 * luma(src.rgb)), _PaperToBackColorFade);
    float corner = length(v_uv - 0.5) * 1.414;
    float keep = 1.0 - clamp(_CornerLoss, 0.0, 1.0) * smoothstep(0.4, 1.0, corner);
    vec3 drawn = mix(paper, _PencilColor.rgb, stroke * keep * _PencilColor.a);
    fragColor = vec4(mix(src.rgb, drawn, clamp(_BlendWithOriginal, 0.0, 1.0)), src.a);
}
)";

constexpr const char* kHsvPass = R"(
uniform float _HueShift;
uniform float _Saturation;
uniform float _Value;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec3 hsv = rgb2hsv(clamp(c.rgb, 0.0, 1.0));
    hsv.x = fract(hsv.x + _HueShift / 360.0);
    hsv.y = clamp(hsv.y * _Saturation, 0.0, 1.0);
    hsv.z *= _Value;
    fragColor = vec4(hsv2rgb(hsv), c.a);
}
)";

// Black where the picture is flat; edges glow in their own hue pulled towards neon cyan.
constexpr const char* kNeonPass = R"(
uniform float _EdgeWeight;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float edge = sobel(v_uv, _MainTex_TexelSize.xy) * _EdgeWeight;
    float peak = max(max(c.r, c.g), c.b);
    vec3 hue = peak > 0.02 ? c.rgb / peak : vec3(1.0);
    vec3 tint = mix(vec3(0.2, 1.0, 0.95), hue, 0.5);
    fragColor = vec4(tint * clamp(edge * 2.0, 0.0, 1.5), c.a);
}
)";

constexpr const char* kThresholdPass = R"(
uniform float _Threshold;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(vec3(step(_Threshold, luma(c.rgb))), c.a);
}
)";

constexpr const char* kBcsPass = R"(
uniform float _Brightness;
uniform float _Saturation;
uniform float _Contrast;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec3 v = c.rgb * _Brightness;
    v = mix(vec3(luma(v)), v, _Saturation);
    v = (v - 0.5) * _Contrast + 0.5;
    fragColor = vec4(v, c.a);
}
)";

struct Pass {
    const char* name;
    const char* body;
    bool glitch; // needs the glitch body
};

constexpr std::array<Pass, 12> kPasses = {{
    {FilterShaders::kCopy, kCopyPass, false},
    {"Filters/Glitch", kGlitchPass, true},
    {"Filters/Mobile_Glitch3", kMobileGlitchPass, true},
    {"Filters/Grayscale", kGrayscalePass, false},
    {"Filters/ColorPreset", kColorPresetPass, false},
    {"Filters/Posterize", kPosterizePass, false},
    {"Filters/ThermalVision", kThermalPass, false},
    {"Filters/Blueprint", kBlueprintPass, false},
    {"Filters/HueSaturationValue", kHsvPass, false},
    {"Filters/NeonEdge", kNeonPass, false},
    {"Filters/Threshold", kThresholdPass, false},
    {"Filters/BrightnessContrastSaturation", kBcsPass, false},
}};

} // namespace

const char* FilterShaders::vertexSource() {
    return kVertex;
}

std::string FilterShaders::fragmentSource(std::string_view shaderName) {
    for (const Pass& p : kPasses)
        if (shaderName == p.name)
            return std::string(kPrelude) + (p.glitch ? kGlitchBody : "") + p.body;
    return {};
}

std::vector<std::string> FilterShaders::names() {
    std::vector<std::string> out;
    for (const Pass& p : kPasses)
        out.emplace_back(p.name);
    return out;
}

} // namespace kv
