#include "frontend/filters/FilterPass.h"

#include "frontend/filters/FilterShaders.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"

namespace kv {

FilterPass::FilterPass() {
    glGenVertexArrays(1, &emptyVao_);
}

FilterPass::~FilterPass() {
    glDeleteVertexArrays(1, &emptyVao_);
}

void FilterPass::registerShaders() {
    for (const std::string& name : FilterShaders::names())
        if (name != FilterShaders::kCopy)
            Shader::add(name);
}

const GlProgram* FilterPass::program(std::string_view shaderName) {
    auto it = programs_.find(shaderName);
    if (it != programs_.end())
        return it->second.get();
    std::string name(shaderName);
    std::unique_ptr<GlProgram> built;
    std::string fragment = FilterShaders::fragmentSource(name);
    if (!fragment.empty())
        built = GlProgram::build(name, FilterShaders::vertexSource(), fragment);
    else if (reported_.insert(name).second)
        Log::error("[Frontend] No pass for the shader '" + name + "'; the picture is copied");
    return programs_.emplace(std::move(name), std::move(built)).first->second.get();
}

void FilterPass::draw(GLuint source, int sourceWidth, int sourceHeight, const Material* material,
                      float time) {
    const GlProgram* p = nullptr;
    if (material && material->shader)
        p = program(material->shader->name());
    if (!p)
        p = program(FilterShaders::kCopy);
    if (!p)
        return;
    p->use();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(p->uniform("_MainTex"), 0);
    const float w = static_cast<float>(sourceWidth), h = static_cast<float>(sourceHeight);
    glUniform4f(p->uniform("_MainTex_TexelSize"), 1.0f / w, 1.0f / h, w, h);
    glUniform1f(p->uniform("_Time"), time);
    if (material && p->name() != FilterShaders::kCopy) {
        for (const auto& [name, value] : material->floats())
            glUniform1f(p->uniform(name), value);
        for (const auto& [name, v] : material->vectors())
            glUniform4f(p->uniform(name), v.x, v.y, v.z, v.w);
        const Color c = material->color;
        glUniform4f(p->uniform("_Color"), c.r, c.g, c.b, c.a);
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace kv
