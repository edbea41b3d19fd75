#pragma once

#include "platform/core/FieldType.h"
#include "platform/scene/ContentProblem.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kv {

class Component;
class GameObject;
class ReferenceScope;

// Sets field values from the JSON of a content file, resolving references through the
// file's scope. A value that does not fit is reported and leaves the field as it was.
class FieldReader {
public:
    FieldReader(const ReferenceScope& scope, ContentProblems& problems)
        : scope_(scope), problems_(problems) {}

    // `fields` is the object of field names to values of one component. A path that starts
    // with "./" is read from the component's own object ("./Turret/Barrel"; "." is the
    // object itself), so an override can name parts of the copy it changes.
    void readComponent(const nlohmann::json& fields, Component& component,
                       const std::string& pointer);
    bool readValue(const nlohmann::json& value, void* storage, const FieldType& type,
                   const std::string& pointer);

    // `n` numbers of a JSON array, as floats.
    static bool floats(const nlohmann::json& v, std::size_t n, float* out);

private:
    bool readRecord(const nlohmann::json& value, void* storage, const RecordInfo& record,
                    const std::string& pointer);
    bool readReference(const nlohmann::json& value, void* storage, const FieldType& type,
                       const std::string& pointer);
    bool readCall(const nlohmann::json& value, void* storage, const std::string& pointer);
    // An object or component named by {"ref": id} or {"path": "A/B"}; null for no object.
    bool resolve(const nlohmann::json& value, const std::string& pointer, kv::Object*& out);
    bool fail(const std::string& pointer, std::string message);

    const ReferenceScope& scope_;
    ContentProblems& problems_;
    GameObject* base_ = nullptr; // the object of the component being read
};

} // namespace kv
