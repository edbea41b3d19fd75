/*
 * Finds and adds shaders through the asset registry; adding a name a second time returns the
 * shader that is already there.
 */
#include "platform/render/Shader.h"

#include "platform/core/Assets.h"

namespace kv {

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    return Assets::find<Shader>(name);
}

std::shared_ptr<Shader> Shader::add(std::string name) {
    if (auto existing = find(name))
        return existing;
    auto shader = std::make_shared<Shader>(name);
    Assets::add<Shader>(std::move(name), shader);
    return shader;
}

} // namespace kv
