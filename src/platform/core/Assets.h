#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace kv {

// Named stored assets that are not game objects (sound clips, sprites, materials,
// profiles), by kind and name. Templates are asset game objects and are found
// through the scene layer instead. Main thread only.
class Assets {
public:
    template <class T> static void add(std::string name, std::shared_ptr<T> asset) {
        table()[std::type_index(typeid(T))][std::move(name)] = std::move(asset);
    }
    template <class T> static std::shared_ptr<T> find(std::string_view name) {
        auto& byName = table()[std::type_index(typeid(T))];
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T> static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (auto& [name, asset] : table()[std::type_index(typeid(T))])
            out.push_back(name);
        return out;
    }
    template <class T> static void remove(std::string_view name) {
        auto& byName = table()[std::type_index(typeid(T))];
        if (auto it = byName.find(name); it != byName.end())
            byName.erase(it);
    }
    static void clear() { table().clear(); }

private:
    using ByName = std::map<std::string, std::shared_ptr<void>, std::less<>>;
    static std::map<std::type_index, ByName>& table() {
        static std::map<std::type_index, ByName> t;
        return t;
    }
};

} // namespace kv
