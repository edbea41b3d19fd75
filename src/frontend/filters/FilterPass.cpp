/*
 * Draws one source texture over the whole target with a single triangle, using a program picked by
 * the ordered shader names of the materials. draw() asks program() for that chain, which is built
 * on first use and kept, and falls back to copyProgram() when there is none; then it sets the
 * uniforms and draws. The framebuffer and viewport are the caller's to set beforehand, and a GL
 * context must be current throughout.
 */
#include "frontend/filters/FilterPass.h"

#include "frontend/filters/FilterShaders.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"

#include <vector>

namespace kv {

FilterPass::FilterPass() {
    // Stays without attributes, since the vertex shader works out the corners from gl_VertexID.
    glGenVertexArrays(1, &emptyVao_);
}

FilterPass::~FilterPass() {
    glDeleteVertexArrays(1, &emptyVao_);
}

// The copy is left out because it has no stage: a chain naming it would get an empty source.
void FilterPass::registerShaders() {
    for (const std::string& name : FilterShaders::names())
        if (name != FilterShaders::kCopy)
            Shader::add(name);
}

const GlProgram* FilterPass::copyProgram() {
    auto it = programs_.find(FilterShaders::kCopy);
    if (it == programs_.end())
        it = programs_
                 .emplace(FilterShaders::kCopy,
                          GlProgram::build(FilterShaders::kCopy, FilterShaders::vertexSource(),
                                           FilterShaders::fragmentSource(FilterShaders::kCopy)))
                 .first;
    return it->second.get();
}

// The key joins the names in order, as in "Filters/Glitch+Filters/Grayscale", so the same filters
// in another order are another program.
const GlProgram* FilterPass::program(std::span<const Material* const> stages) {
    std::string key;
    std::vector<std::string_view> names;
    for (const Material* m : stages) {
        names.push_back(m->shader->name());
        key += (key.empty() ? "" : "+") + m->shader->name();
    }
    auto it = programs_.find(key);
    if (it != programs_.end())
        return it->second.get();
    std::unique_ptr<GlProgram> built;
    const std::string fragment = FilterShaders::fragmentSource(names);
    if (!fragment.empty())
        built = GlProgram::build(key, FilterShaders::vertexSource(), fragment);
    else if (reported_.insert(key).second)
        Log::error("[Frontend] No pass for the shader '" + key + "'; the picture is copied");
    // A null result is stored too, so a chain that failed is neither built nor logged again on
    // later frames.
    return programs_.emplace(std::move(key), std::move(built)).first->second.get();
}

bool FilterPass::prepare(std::span<const Material* const> stages) {
    return stages.empty() ? copyProgram() != nullptr : program(stages) != nullptr;
}

void FilterPass::draw(GLuint source, int sourceWidth, int sourceHeight, const Material* material,
                      float time) {
    // The one-element span points at the parameter itself, so it is valid only during this call.
    if (material && material->shader)
        draw(source, sourceWidth, sourceHeight, std::span<const Material* const>(&material, 1),
             time);
    else
        draw(source, sourceWidth, sourceHeight, std::span<const Material* const>(), time);
}

void FilterPass::draw(GLuint source, int sourceWidth, int sourceHeight,
                      std::span<const Material* const> stages, float time) {
    const GlProgram* p = stages.empty() ? nullptr : program(stages);
    const bool staged = p != nullptr;
    if (!p)
        p = copyProgram();
    if (!p)
        return;
    p->use();
    // Both states are left off afterwards; later drawing that needs depth or blending must enable
    // them again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(p->uniform("_MainTex"), 0);
    const float w = static_cast<float>(sourceWidth), h = static_cast<float>(sourceHeight);
    glUniform4f(p->uniform("_MainTex_TexelSize"), 1.0f / w, 1.0f / h, w, h);
    glUniform1f(p->uniform("_Time"), time);
    if (staged) {
        // Counts from 1 to match fragmentSource(): the second material's _Fade goes to s2_Fade. A
        // property its stage does not declare gets location -1, which glUniform ignores.
        int k = 0;
        for (const Material* m : stages) {
            ++k;
            for (const auto& [name, value] : m->floats())
                glUniform1f(p->uniform(FilterShaders::stageUniform(k, name)), value);
            for (const auto& [name, v] : m->vectors())
                glUniform4f(p->uniform(FilterShaders::stageUniform(k, name)), v.x, v.y, v.z, v.w);
            const Color c = m->color;
            glUniform4f(p->uniform(FilterShaders::stageUniform(k, "_Color")), c.r, c.g, c.b, c.a);
        }
    }
    glBindVertexArray(emptyVao_);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), so the screen lies wholly inside the
    // triangle.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace kv
