/*
 * Copies component fields and redirects the references inside them, knowing the values only
 * through their registered descriptions. copyValues leaves the references naming the source's
 * objects; remapReferences then walks down through arrays and records to replace them.
 */
#include "platform/core/Fields.h"

#include "platform/core/GameObject.h"
#include "platform/core/PersistentCall.h"
#include "platform/core/TypeInfo.h"

namespace kv {

void Fields::copyValues(const TypeInfo& type, Component& dst, const Component& src) {
    // `address` takes a plain void pointer, hence the const_cast; the source is only read.
    for (const FieldInfo* f : type.fields())
        f->type->copy(f->address(&dst), f->address(const_cast<Component*>(&src)));
}

void Fields::remapReferences(const TypeInfo& type, Component& c, const Remap& remap) {
    for (const FieldInfo* f : type.fields())
        remapValue(f->address(&c), *f->type, remap);
}

void Fields::remapValue(void* value, const FieldType& type, const Remap& remap) {
    switch (type.kind) {
    case FieldKind::Object:
    case FieldKind::Component:
    case FieldKind::Template:
        // Empty references are skipped, so `remap` is never called with null. It must return an
        // object of the same kind, as setRef does not check.
        if (Object* o = type.getRef(value))
            type.setRef(value, remap(o));
        break;
    case FieldKind::Array:
        for (std::size_t i = 0, n = type.size(value); i < n; ++i)
            remapValue(type.at(value, i), *type.element, remap);
        break;
    case FieldKind::Record:
        for (const FieldInfo& f : type.record->fields)
            remapValue(f.address(value), *f.type, remap);
        break;
    case FieldKind::Call: {
        auto& call = *static_cast<PersistentCall*>(value);
        if (GameObject* t = call.target.get())
            call.target = static_cast<GameObject*>(remap(t));
        // any_cast on a pointer gives null unless the stored type matches exactly, so arguments of
        // other types stay as they are.
        if (auto* o = std::any_cast<Ref<GameObject>>(&call.argument); o && o->get())
            *o = static_cast<GameObject*>(remap(o->get()));
        if (auto* c = std::any_cast<Ref<Component>>(&call.argument); c && c->get())
            *c = static_cast<Component*>(remap(c->get()));
        break;
    }
    default:
        break;
    }
}

} // namespace kv
