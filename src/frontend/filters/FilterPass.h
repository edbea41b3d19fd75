#pragma once

#include "frontend/gl/GlProgram.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace kv {

class Material;

// Draws one picture into the bound target through a full-screen pass: the shader the
// material names, with every float and vector property of the material set as the uniform
// of the same name. Programs are built on first use.
class FilterPass {
public:
    FilterPass();
    ~FilterPass();
    FilterPass(const FilterPass&) = delete;
    FilterPass& operator=(const FilterPass&) = delete;

    // Makes every pass known to Shader::find, so filters create their materials.
    static void registerShaders();

    // Copies when `material` is null; a shader without a pass (or one that failed to build)
    // copies too, with one error naming it.
    void draw(GLuint source, int sourceWidth, int sourceHeight, const Material* material,
              float time);

private:
    const GlProgram* program(std::string_view shaderName);

    GLuint emptyVao_ = 0;
    std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> programs_;
    std::set<std::string, std::less<>> reported_;
};

} // namespace kv
