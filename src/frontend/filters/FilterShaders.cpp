#include "frontend/filters/FilterShaders.h"

#include <array>
#include <cctype>
#include <string>

// Sections: shared prelude, the stages (glitch body first), the table, chain assembly.
//
// A stage is written with three placeholders: `$` is the stage's own prefix (its function and
// uniforms: `$_Fade` becomes s2_Fade), `IN(p)` reads the stage before it at pixel p (clamped
// to the picture, as a texture's clamped edge would be), and `NB(p)` reads a neighbour: the
// pass's own picture, so the stages before are not run again for every neighbour.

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
precision highp int;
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

// The size of _MainTex, read once per pixel in main().
ivec2 gPicture;
ivec2 picture() { return gPicture; }
vec2 uvOf(ivec2 p) { return (vec2(p) + 0.5) / vec2(picture()); }
ivec2 inside(ivec2 p) { return clamp(p, ivec2(0), picture() - 1); }
// What a picture in between two passes keeps of a colour.
vec4 stored(vec4 c) { return floor(clamp(c, 0.0, 1.0) * 255.0 + 0.5) / 255.0; }

vec4 s0(ivec2 p) { return texelFetch(_MainTex, p, 0); }
)";

// Sobel gradient of the brightness of the stage before, 1 across a full black-to-white step.
constexpr const char* kSobel = R"(
float $sobel(ivec2 p, ivec2 d) {
    float tl = luma(NB(p + ivec2(-d.x, d.y)).rgb);
    float t = luma(NB(p + ivec2(0, d.y)).rgb);
    float tr = luma(NB(p + d).rgb);
    float l = luma(NB(p - ivec2(d.x, 0)).rgb);
    float r = luma(NB(p + ivec2(d.x, 0)).rgb);
    float bl = luma(NB(p - d).rgb);
    float b = luma(NB(p - ivec2(0, d.y)).rgb);
    float br = luma(NB(p + ivec2(d.x, -d.y)).rgb);
    float gx = (tr + 2.0 * r + br) - (tl + 2.0 * l + bl);
    float gy = (tl + 2.0 * t + tr) - (bl + 2.0 * b + br);
    return length(vec2(gx, gy)) * 0.25;
}
)";

// Tearing bands that also split the colour channels, grain and scan lines on every other
// row, moved by whole pixels; a torn pixel keeps the alpha of the one it moved to. All amounts
// at 0 give the picture back unchanged. Three reads a pixel and no fourth for the alpha.
constexpr const char* kGlitchBody = R"(
vec4 $image(ivec2 p, float t, float glitch, float noise, float scan) {
    vec2 size = vec2(picture());
    float band = floor(uvOf(p).y * 32.0);
    float moment = floor(t * 10.0);
    float torn = step(1.0 - 0.12 * glitch, hash12(vec2(band, moment)));
    // No branch: a torn band moves and splits its reads, any other reads its own pixel three
    // times (a software rasteriser runs both sides of a branch).
    float tear = (hash12(vec2(moment, band + 7.0)) - 0.5) * 0.08 * glitch * torn;
    ivec2 st = ivec2(p.x + int(floor(tear * size.x + 0.5)), p.y);
    int split = int(floor(0.012 * glitch * size.x + 0.5)) * int(torn);
    vec4 at = IN(st);
    vec3 c = vec3(IN(st + ivec2(split, 0)).r, at.g, IN(st - ivec2(split, 0)).b);
    float grain = hash12(vec2(p) + fract(t * 7.0) * 113.0) - 0.5;
    c += grain * 0.2 * noise;
    float line = float(1 - (p.y & 1));
    return vec4(c * (1.0 - scan * 0.4 * line), at.a);
}
)";

constexpr const char* kGlitch = R"(
uniform float $_Intensity;
uniform float $_Noise;
vec4 $(ivec2 p) {
    float g = clamp($_Intensity, 0.0, 1.0);
    return $image(p, _Time, g, clamp($_Noise, 0.0, 1.0) * 0.5, 0.25 * g);
}
)";

constexpr const char* kMobileGlitch = R"(
uniform float $_TimeX;
uniform float $_Glitch;
uniform float $_Noise;
uniform float $_ScanLines;
vec4 $(ivec2 p) {
    return $image(p, $_TimeX, $_Glitch, $_Noise, $_ScanLines);
}
)";

constexpr const char* kGrayscale = R"(
uniform float $_Fade;
vec4 $(ivec2 p) {
    vec4 c = IN(p);
    return vec4(mix(c.rgb, vec3(luma(c.rgb)), clamp($_Fade, 0.0, 1.0)), c.a);
}
)";

constexpr const char* kColorPreset = R"(
uniform float $_Blend;
uniform vec4 $_Row0;
uniform vec4 $_Row1;
uniform vec4 $_Row2;
vec4 $(ivec2 p) {
    vec4 c = IN(p);
    vec4 q = vec4(c.rgb, 1.0);
    vec3 graded = vec3(dot($_Row0, q), dot($_Row1, q), dot($_Row2, q));
    return vec4(mix(c.rgb, graded, clamp($_Blend, 0.0, 1.0)), c.a);
}
)";

// `_Colors` levels per channel, counted in the gamma-bent space so dark parts keep detail;
// `_GreenModifier` scales the green levels and `_Value4` blends the posterized picture in.
constexpr const char* kPosterize = R"(
uniform float $_Gamma;
uniform float $_Colors;
uniform float $_GreenModifier;
uniform float $_Value4;
vec4 $(ivec2 p) {
    vec4 c = IN(p);
    float gamma = max($_Gamma, 0.05);
    float steps = max(floor($_Colors), 2.0) - 1.0;
    vec3 bent = pow(clamp(c.rgb, 0.0, 1.0), vec3(gamma));
    vec3 q = pow(floor(bent * steps + 0.5) / steps, vec3(1.0 / gamma));
    q.g *= $_GreenModifier;
    return vec4(mix(c.rgb, q, clamp($_Value4, 0.0, 1.0)), c.a);
}
)";

// Brightness read as heat through a cold-to-hot palette; hot parts bleed a halo into their
// surroundings so warm bodies glow, and a CRT pattern rolls over the picture.
constexpr const char* kThermal = R"(
uniform float $_Speed;
uniform float $_Fade;
uniform float $_Crt;
uniform float $_Curve;
uniform float $_Color1;
uniform float $_Color2;
uniform float $_Color3;

vec3 $palette(float h) {
    vec3 c0 = vec3(0.0, 0.03, 0.28) * $_Color1;
    vec3 c1 = vec3(0.32, 0.0, 0.7) * $_Color1;
    vec3 c2 = vec3(0.95, 0.08, 0.3) * $_Color2;
    vec3 c3 = vec3(1.0, 0.55, 0.0) * $_Color3;
    vec3 c4 = vec3(1.0, 1.0, 0.7) * $_Color3;
    // Four quarters of the range, one colour to the next in each; no branches.
    float q = h * 4.0;
    vec3 c = mix(c0, c1, clamp(q, 0.0, 1.0));
    c = mix(c, c2, clamp(q - 1.0, 0.0, 1.0));
    c = mix(c, c3, clamp(q - 2.0, 0.0, 1.0));
    return mix(c, c4, clamp(q - 3.0, 0.0, 1.0));
}

vec4 $(ivec2 p) {
    vec4 src = IN(p);
    float curve = max($_Curve, 0.05);
    float around = (luma(NB(p + ivec2(4, 0)).rgb) + luma(NB(p - ivec2(4, 0)).rgb) +
                    luma(NB(p + ivec2(0, 4)).rgb) + luma(NB(p - ivec2(0, 4)).rgb)) * 0.25;
    // max(l^c, 0.85 a^c) is (max(l, a 0.85^(1/c)))^c: one power a pixel, not two.
    float h = pow(max(clamp(luma(src.rgb), 0.0, 1.0), clamp(around, 0.0, 1.0) *
                      pow(0.85, 1.0 / curve)), curve);
    vec3 c = $palette(h);
    vec2 uv = uvOf(p);
    float rows = (float(p.y) + 0.5) * 0.5 + _Time * $_Speed * 12.0;
    float scan = 0.88 + 0.12 * sin(rows);
    vec2 d = uv - 0.5;
    float vignette = 1.0 - dot(d, d) * 0.9;
    c *= mix(1.0, scan * vignette, clamp($_Crt, 0.0, 1.0));
    return vec4(mix(src.rgb, c, clamp($_Fade, 0.0, 1.0)), src.a);
}
)";

// Pencil strokes where the picture has edges, on blue drafting paper with a faint grid. The
// strokes jitter a few times a second like redrawn lines and fade towards the corners.
constexpr const char* kBlueprint = R"(
uniform vec4 $_PencilColor;
uniform float $_PencilSize;
uniform float $_PencilCorrection;
uniform float $_Intensity;
uniform float $_AnimationSpeed;
uniform float $_CornerLoss;
uniform float $_PaperToBackColorFade;
uniform float $_BlendWithOriginal;
uniform vec4 $_BackColor;
vec4 $(ivec2 p) {
    vec4 src = IN(p);
    float frame = floor(_Time * 6.0 * $_AnimationSpeed);
    ivec2 wobble = ivec2(floor((vec2(hash12(vec2(frame, 1.0)), hash12(vec2(frame, 2.0))) - 0.5) *
                               1.5 + 0.5));
    int reach = max(int(floor($_PencilSize * float(picture().x) + 0.5)), 1);
    float edge = $sobel(p + wobble, ivec2(reach));
    float stroke = clamp((edge - (1.0 - $_PencilCorrection) * 0.4) * 3.0 * $_Intensity, 0.0, 1.0);
    vec2 uv = uvOf(p);
    vec2 cell = fract((vec2(p) + 0.5) / 32.0);
    float grid = max(step(cell.x, 0.04), step(cell.y, 0.04)) * 0.1;
    vec3 paper = $_BackColor.rgb + grid;
    paper = mix(paper, $_BackColor.rgb * (0.6 + 0.8 * luma(src.rgb)), $_PaperToBackColorFade);
    float corner = length(uv - 0.5) * 1.414;
    float keep = 1.0 - clamp($_CornerLoss, 0.0, 1.0) * smoothstep(0.4, 1.0, corner);
    vec3 drawn = mix(paper, $_PencilColor.rgb, stroke * keep * $_PencilColor.a);
    return vec4(mix(src.rgb, drawn, clamp($_BlendWithOriginal, 0.0, 1.0)), src.a);
}
)";

constexpr const char* kHsv = R"(
uniform float $_HueShift;
uniform float $_Saturation;
uniform float $_Value;
vec4 $(ivec2 p) {
    vec4 c = IN(p);
    vec3 hsv = rgb2hsv(clamp(c.rgb, 0.0, 1.0));
    hsv.x = fract(hsv.x + $_HueShift / 360.0);
    hsv.y = clamp(hsv.y * $_Saturation, 0.0, 1.0);
    hsv.z *= $_Value;
    return vec4(hsv2rgb(hsv), c.a);
}
)";

// Black where the picture is flat; edges glow in their own hue pulled towards neon cyan.
constexpr const char* kNeon = R"(
uniform float $_EdgeWeight;
vec4 $(ivec2 p) {
    vec4 c = IN(p);
    float edge = $sobel(p, ivec2(1)) * $_EdgeWeight;
    float peak = max(max(c.r, c.g), c.b);
    vec3 hue = peak > 0.02 ? c.rgb / peak : vec3(1.0);
    vec3 tint = mix(vec3(0.2, 1.0, 0.95), hue, 0.5);
    return vec4(tint * clamp(edge * 2.0, 0.0, 1.5), c.a);
}
)";

constexpr const char* kThreshold = R"(
uniform float $_Threshold;
vec4 $(ivec2 p) {
    vec4 c = IN(p);
    return vec4(vec3(step($_Threshold, luma(c.rgb))), c.a);
}
)";

constexpr const char* kBcs = R"(
uniform float $_Brightness;
uniform float $_Saturation;
uniform float $_Contrast;
vec4 $(ivec2 p) {
    vec4 c = IN(p);
    vec3 v = c.rgb * $_Brightness;
    v = mix(vec3(luma(v)), v, $_Saturation);
    v = (v - 0.5) * $_Contrast + 0.5;
    return vec4(v, c.a);
}
)";

constexpr const char* kCopyPass = R"(
void main() { fragColor = texture(_MainTex, v_uv); }
)";

struct Stage {
    const char* name;
    const char* helper; // written before the body with the same placeholders; may be null
    const char* body;
};

constexpr std::array<Stage, 11> kStages = {{
    {"Filters/Glitch", kGlitchBody, kGlitch},
    {"Filters/Mobile_Glitch3", kGlitchBody, kMobileGlitch},
    {"Filters/Grayscale", nullptr, kGrayscale},
    {"Filters/ColorPreset", nullptr, kColorPreset},
    {"Filters/Posterize", nullptr, kPosterize},
    {"Filters/ThermalVision", nullptr, kThermal},
    {"Filters/Blueprint", kSobel, kBlueprint},
    {"Filters/HueSaturationValue", nullptr, kHsv},
    {"Filters/NeonEdge", kSobel, kNeon},
    {"Filters/Threshold", nullptr, kThreshold},
    {"Filters/BrightnessContrastSaturation", nullptr, kBcs},
}};

const Stage* stageNamed(std::string_view name) {
    for (const Stage& s : kStages)
        if (name == s.name)
            return &s;
    return nullptr;
}

// The stage text with its placeholders filled in for stage `k`.
std::string instantiate(const char* text, int k) {
    const std::string prefix = "s" + std::to_string(k);
    const std::string input = "in" + std::to_string(k) + "(";
    const std::string neighbour = "nb" + std::to_string(k) + "(";
    std::string out;
    for (const char* c = text; *c; ++c) {
        const bool word = c == text || !std::isalnum(static_cast<unsigned char>(c[-1]));
        if (*c == '$')
            out += prefix;
        else if (word && c[0] == 'I' && c[1] == 'N' && c[2] == '(') {
            out += input;
            c += 2;
        } else if (word && c[0] == 'N' && c[1] == 'B' && c[2] == '(') {
            out += neighbour;
            c += 2;
        } else
            out += *c;
    }
    return out;
}

} // namespace

const char* FilterShaders::vertexSource() {
    return kVertex;
}

std::string FilterShaders::stageUniform(int stage, std::string_view property) {
    return "s" + std::to_string(stage) + std::string(property);
}

std::string FilterShaders::fragmentSource(const std::vector<std::string_view>& stages) {
    if (stages.empty())
        return {};
    std::string src = kPrelude;
    int k = 0;
    for (std::string_view name : stages) {
        const Stage* s = stageNamed(name);
        if (!s)
            return {};
        ++k;
        // The first stage reads the picture; later ones read the stage before as stored.
        src += "\nvec4 in" + std::to_string(k) + "(ivec2 p) { return " +
               (k == 1 ? std::string("s0(inside(p))")
                       : "stored(s" + std::to_string(k - 1) + "(inside(p)))") +
               "; }\n";
        // Neighbours come from the scene picture: the stages before are not run again for
        // each of them.
        src += "vec4 nb" + std::to_string(k) + "(ivec2 p) { return s0(inside(p)); }\n";
        if (s->helper)
            src += instantiate(s->helper, k);
        src += instantiate(s->body, k);
    }
    src += "\nvoid main() {\n    gPicture = textureSize(_MainTex, 0);\n    fragColor = s" +
           std::to_string(k) + "(ivec2(v_uv * vec2(gPicture)));\n}\n";
    return src;
}

std::string FilterShaders::fragmentSource(std::string_view shaderName) {
    if (shaderName == kCopy)
        return std::string(kPrelude) + kCopyPass;
    return fragmentSource(std::vector<std::string_view>{shaderName});
}

std::vector<std::string> FilterShaders::names() {
    std::vector<std::string> out{kCopy};
    for (const Stage& s : kStages)
        out.emplace_back(s.name);
    return out;
}

} // namespace kv
