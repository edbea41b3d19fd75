#pragma once

#include "frontend/gl/GlProgram.h"

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace kv {

class Material;

// Draws one picture into the bound target through a full-screen pass: the shaders the
// materials name, run as stages of one pass (FilterShaders), each material's float and
// vector properties set as its stage's uniforms. Programs are built on first use and kept
// per combination of shaders.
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
    // The materials' shaders one after another in a single pass; a copy when empty.
    void draw(GLuint source, int sourceWidth, int sourceHeight,
              std::span<const Material* const> stages, float time);
    // Builds the pass of that combination now, so the first frame that needs it does not wait.
    bool prepare(std::span<const Material* const> stages);

private:
    const GlProgram* program(std::span<const Material* const> stages);
    const GlProgram* copyProgram();

    GLuint emptyVao_ = 0;
    std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> programs_;
    std::set<std::string, std::less<>> reported_;
};

} // namespace kv
