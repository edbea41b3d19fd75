#pragma once

#include "platform/core/Arg.h"
#include "platform/core/FieldType.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kv {

class Component;

// The bytes of a member function pointer: the same member gives the same key whichever class
// of its hierarchy names it (`&Level9Manager::LevelComplete` is `&LevelScript::LevelComplete`).
template <class M> std::string memberKey(M member) {
    static_assert(std::is_member_function_pointer_v<M>);
    std::string key(sizeof member, '\0');
    std::memcpy(key.data(), &member, sizeof member);
    return key;
}

// Runtime description of a component class: name, base, factory, the operations
// that messages, delayed calls and scene bindings reach by name, and the fields that
// scene files set by name.
class TypeInfo {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // Returns false when the argument could not be converted to the parameter type.
    using Operation = std::function<bool(Component&, const Arg&)>;

    struct OperationInfo {
        Operation call;
        // Parameter kind name for the content check ("" for none).
        std::string parameter;
        // The member function registered (its pointer's bytes, memberKey), "" for none: how a
        // call naming a member finds its operation's name.
        std::string member = {};
    };

    // Registers the class under `name`; a name already taken throws std::logic_error naming
    // both classes (`cppName` is the C++ class, for that message). At start-up that ends the
    // program with the message, before anything runs on the wrong class.
    TypeInfo(std::string name, const TypeInfo* base, Factory factory, std::string cppName = {});

    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base_)
            if (t == &other)
                return true;
        return false;
    }
    // Null for abstract classes.
    std::unique_ptr<Component> create() const;
    bool isAbstract() const { return !factory_; }

    void addOperation(std::string name, OperationInfo op);
    // Looks through the base classes too.
    const OperationInfo* findOperation(std::string_view name) const;
    // The name the member `key` (memberKey) is registered under, looking through the base
    // classes too; null when it is no operation of this class.
    const std::string* operationNameOf(std::string_view key) const;
    // Logs `line` the first time a call of the missing operation `name` is reported for this
    // class, so a binding or repeating call that cannot run says so once, not every time.
    void reportMissingOperation(std::string_view name, const std::string& line) const;

    void addField(FieldInfo field);
    // Fields declared by this class alone.
    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    // Fields of the base classes first, then this class's.
    std::vector<const FieldInfo*> fields() const;
    // Looks through the base classes too.
    const FieldInfo* findField(std::string_view name) const;
    // The names of its operations and fields, the base classes' included (for hints).
    std::vector<std::string> operationNames() const;
    std::vector<std::string> fieldNames() const;
    // The names of the classes a scene can add (not abstract).
    static std::vector<std::string> componentNames();

    // One line on what the class is ("" when not given).
    const std::string& description() const { return description_; }
    void setDescription(std::string description) { description_ = std::move(description); }
    // Components its object must hold too, its base classes' included.
    void addRequirement(const TypeInfo& required) { requirements_.push_back(&required); }
    std::vector<const TypeInfo*> requirements() const;

    // Every registered class, by name.
    static const TypeInfo* find(std::string_view name);
    static std::vector<const TypeInfo*> all();

private:
    std::string name_;
    std::string cppName_;
    const TypeInfo* base_;
    Factory factory_;
    std::map<std::string, OperationInfo, std::less<>> operations_;
    std::vector<FieldInfo> fields_;
    std::string description_;
    std::vector<const TypeInfo*> requirements_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

} // namespace kv
