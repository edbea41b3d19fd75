#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kv {

// A shader known by name. The window registers the ones it can draw with; headless there are
// only those a test or the content registers.
class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // Null when no shader of that name is registered.
    static std::shared_ptr<Shader> find(std::string_view name);
    // Registers (or returns the already registered) shader of that name.
    static std::shared_ptr<Shader> add(std::string name);

private:
    std::string name_;
};

} // namespace kv
