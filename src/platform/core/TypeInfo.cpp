/*
 * Keeps a process-wide table of class descriptions, sorted by name, and answers lookups on them.
 * Constructing a TypeInfo enters it in the table; TypeBuilder then adds operations and fields to
 * that object. Member queries walk the base_ chain, so inherited members are found without being
 * copied. The table holds bare pointers, so an entered object must outlive the lookups.
 */
#include "platform/core/TypeInfo.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace kv {

namespace {
// Built on first call, because KV_REGISTER fills it from static initialisers in different source
// files, whose relative order is not fixed.
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> r;
    return r;
}
} // namespace

TypeInfo::TypeInfo(std::string name, const TypeInfo* base, Factory factory, std::string cppName)
    : name_(std::move(name)), cppName_(std::move(cppName)), base_(base),
      factory_(std::move(factory)) {
    auto [it, added] = registry().emplace(name_, this);
    // emplace leaves the earlier entry in place, so it->second is the class that took the name
    // first.
    if (!added)
        throw std::logic_error("Two classes register under the name \"" + name_ +
                               "\": " + it->second->cppName_ + " and " + cppName_);
}

std::unique_ptr<Component> TypeInfo::create() const {
    return factory_ ? factory_() : nullptr;
}

// A name added twice to one class keeps the later operation, without an error.
void TypeInfo::addOperation(std::string name, OperationInfo op) {
    operations_[std::move(name)] = std::move(op);
}

const TypeInfo::OperationInfo* TypeInfo::findOperation(std::string_view name) const {
    // The class itself comes first, so its operation hides a base's of the same name.
    for (const TypeInfo* t = this; t; t = t->base_) {
        auto it = t->operations_.find(name);
        if (it != t->operations_.end())
            return &it->second;
    }
    return nullptr;
}

const std::string* TypeInfo::operationNameOf(std::string_view key) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& [name, op] : t->operations_)
            if (!op.member.empty() && op.member == key)
                return &name;
    return nullptr;
}

void TypeInfo::reportMissingOperation(std::string_view name, const std::string& line) const {
    // Only a first insertion yields true, so each name is logged once per TypeInfo, even if `line`
    // differs later.
    if (reportedMissing_.emplace(name).second)
        Log::error(line);
}

void TypeInfo::addField(FieldInfo field) {
    // A redeclared field moves to the end; pointers from findField or fields may not survive this.
    std::erase_if(fields_, [&](const FieldInfo& f) { return f.name == field.name; });
    fields_.push_back(std::move(field));
}

std::vector<const FieldInfo*> TypeInfo::fields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base_)
        chain.push_back(t);
    std::vector<const FieldInfo*> out;
    // Bases come first, and a redeclared name stays on both levels: base {a, b} and derived {b, c}
    // give a, b, b, c.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields_)
            out.push_back(&f);
    return out;
}

const FieldInfo* TypeInfo::findField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const FieldInfo& f : t->fields_)
            if (f.name == name)
                return &f;
    return nullptr;
}

std::vector<std::string> TypeInfo::operationNames() const {
    std::vector<std::string> out;
    // Derived names come first here, the reverse of fieldNames.
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& [name, op] : t->operations_)
            out.push_back(name);
    return out;
}

std::vector<std::string> TypeInfo::fieldNames() const {
    std::vector<std::string> out;
    for (const FieldInfo* f : fields())
        out.push_back(f->name);
    return out;
}

std::vector<std::string> TypeInfo::componentNames() {
    std::vector<std::string> out;
    for (auto& [name, t] : registry())
        if (!t->isAbstract())
            out.push_back(name);
    return out;
}

std::vector<const TypeInfo*> TypeInfo::requirements() const {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const TypeInfo* r : t->requirements_)
            if (std::find(out.begin(), out.end(), r) == out.end())
                out.push_back(r);
    return out;
}

const TypeInfo* TypeInfo::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::all() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, t] : registry())
        out.push_back(t);
    return out;
}

} // namespace kv
