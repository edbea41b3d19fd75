/*
 * Feeds the game's state piece by piece into one running hash, and can list the stored values as
 * text for people to compare. The hash depends on the order of the pieces as well as on their
 * content, so adding, dropping or moving a step in of() changes the result for the same game
 * state, and recordings that end with an earlier hash stop matching.
 */
#include "StateHash.h"

#include "Fnv64.h"
#include "GameHost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticFields.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/TextGraphic.h"

#include <cstring>
#include <sstream>

namespace kv {

namespace {
void addVector(Fnv64& h, Vector3 v) {
    h.add(v.x);
    h.add(v.y);
    h.add(v.z);
}

// Floats as their bits with the text form beside them for people.
std::string floatText(float value) {
    // Nine significant digits are enough to tell any two floats apart: 0.1f is written as
    // 0.100000001.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}
} // namespace

std::string StateHash::storeListing(GameHost& host) {
    const MemoryStore& values = host.store().values();
    std::ostringstream out;
    for (const std::string& key : values.keys()) {
        const std::optional<StoreValue> v = values.value(key);
        out << key << " " << storeKindName(kindOf(*v)) << " ";
        // A value that is neither int nor float must be a string; std::get would throw for
        // anything else.
        if (const int* i = std::get_if<int>(&*v))
            out << *i;
        else if (const float* f = std::get_if<float>(&*v))
            out << floatText(*f);
        else
            out << '"' << std::get<std::string>(*v) << '"';
        out << "\n";
    }
    return out.str();
}

std::string StateHash::of(GameHost& host) {
    Fnv64 h;
    const MemoryStore& values = host.store().values();
    for (const std::string& key : values.keys()) {
        const std::optional<StoreValue> v = values.value(key);
        h.add(key);
        // The kind goes in beside the value, so an int 0 and a float 0, whose bits are the same,
        // stay apart.
        h.add(static_cast<int>(kindOf(*v)));
        if (const int* i = std::get_if<int>(&*v))
            h.add(*i);
        else if (const float* f = std::get_if<float>(&*v))
            h.add(*f);
        else
            h.add(std::get<std::string>(*v));
    }
    h.add(host.scenes().activePosition());
    h.add(host.scenes().activeName());
    const TimeState& time = host.world().time();
    h.add(time.frameCount);
    h.add(time.time);
    h.add(time.timeScale);
    // With the generator's state included, one random draw more or fewer shows up even if no
    // object looks different.
    for (std::uint32_t word : Random::currentState())
        h.add(word);
    StaticFields::forEach([&h](const std::string& name, const StaticFields::Pointer& p) {
        h.add(name);
        std::visit(
            [&h](auto* v) {
                if constexpr (std::is_same_v<std::remove_pointer_t<decltype(v)>, std::string>)
                    h.add(*v);
                else
                    h.add(*v);
            },
            p);
    });
    // Objects go in as the world lists them, so the same objects in another order give another
    // hash. Assets and objects about to be destroyed do not count.
    for (GameObject* o : host.world().objects()) {
        if (o->isAsset() || o->isDestroyPending())
            continue;
        h.add(o->name());
        h.add(o->tag());
        h.add(o->activeSelf());
        const Transform& t = o->transform();
        addVector(h, t.localPosition());
        const Quaternion q = t.localRotation();
        h.add(q.x);
        h.add(q.y);
        h.add(q.z);
        h.add(q.w);
        addVector(h, t.localScale());
        if (auto* text = o->getComponent<TextGraphic>())
            h.add(text->text());
    }
    return h.hex();
}

} // namespace kv
