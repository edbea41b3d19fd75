#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class GameObject;
class Object;

// What references in one content file can name: ids given in the file (objects and
// components), paths of object names from the file's roots, and templates by name.
class ReferenceScope {
public:
    std::string file;
    std::map<std::string, Object*, std::less<>> ids;
    std::vector<GameObject*> roots;
    std::function<GameObject*(std::string_view)> findTemplate;

    Object* findId(std::string_view id) const;
    // "Root/Child/Grandchild": names separated by '/', starting at a root of the file.
    GameObject* findPath(std::string_view path) const;
};

} // namespace kv
