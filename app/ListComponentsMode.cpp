/*
 * Prints the component types sorted by name and, with --fields, what each field holds on a newly
 * made instance. print() walks TypeInfo, creates one instance per type and hands each field's
 * address to FieldJson, whose value compact() turns into one line of text. addOptions() binds the
 * flags that chosen() and run() read, so parsing has to come first.
 */
#include "ListComponentsMode.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/scene/FieldJson.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <iostream>

namespace kv {

namespace {
// JSON as a scene file would hold it, fields being floats: 0.1, not 0.10000000149011612.
std::string compact(const nlohmann::json& value) {
    if (value.is_number_float()) {
        // to_chars gives the shortest digits that read back as the same float, so narrowing from
        // double first drops the extra ones; 1.0 comes out as 1. Such text fits easily in 32
        // characters and has no terminating null, hence the end pointer.
        char text[32];
        auto end = std::to_chars(text, text + sizeof text, value.get<float>()).ptr;
        return std::string(text, end);
    }
    std::string out;
    // An empty out marks the first item, which gets no comma; this works because compact() returns
    // at least one character for a value. An empty array gives [].
    if (value.is_array()) {
        for (const auto& item : value)
            out += (out.empty() ? "" : ",") + compact(item);
        return "[" + out + "]";
    }
    if (value.is_object()) {
        for (const auto& [key, item] : value.items())
            out += (out.empty() ? "" : ",") + nlohmann::json(key).dump() + ":" + compact(item);
        return "{" + out + "}";
    }
    return value.dump();
}
} // namespace

void ListComponentsMode::addOptions(CLI::App& cli) {
    auto* list = cli.add_flag("--list-components", list_,
                              "Print every component class scene files can name and end");
    // needs() makes the parser reject --fields given without --list-components.
    cli.add_flag("--fields", fields_,
                 "With --list-components: what each class is and needs, and each field's kind, "
                 "default and meaning")
        ->needs(list);
}

void ListComponentsMode::print(std::ostream& out, bool fields) {
    World world; // fresh instances give the defaults
    std::vector<const TypeInfo*> types = TypeInfo::all();
    std::sort(types.begin(), types.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->name() < b->name(); });
    for (const TypeInfo* type : types) {
        std::unique_ptr<Component> instance = type->create();
        if (!instance)
            continue; // abstract: no scene can add it
        out << type->name();
        if (type->base())
            out << " : " << type->base()->name();
        out << '\n';
        if (!fields)
            continue;
        if (!type->description().empty())
            out << "  # " << type->description() << '\n';
        std::string needs;
        for (const TypeInfo* r : type->requirements())
            needs += (needs.empty() ? "" : ", ") + r->name();
        if (!needs.empty())
            out << "  # needs on its object: " << needs << '\n';
        for (const FieldInfo* field : type->fields()) {
            // The callback answers for an object reference with an empty JSON value, so references
            // print as null.
            const nlohmann::json value =
                FieldJson::write(field->address(instance.get()), *field->type,
                                 [](const Object*) { return nlohmann::json(); });
            out << "  " << field->name << "  " << field->type->name << "  " << compact(value);
            if (!field->description.empty())
                out << "  # " << field->description;
            out << '\n';
        }
    }
}

int ListComponentsMode::run(const Shared&) {
    print(std::cout, fields_);
    return 0;
}

} // namespace kv
