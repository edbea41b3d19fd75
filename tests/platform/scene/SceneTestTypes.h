/*
 * Supplies the components that the scene tests load from content. One takes a field of each
 * supported kind and counts the calls bound to it; the other notes its state on waking, which
 * tests compare with the JSON to see whether fields were filled before awake() ran.
 */
#pragma once

#include "platform/core/Behaviour.h"

#include <string>
#include <vector>

namespace kv::test {

// A named asset kind for field tests.
struct SampleSound {
    static constexpr const char* kAssetKind = "sound";
    std::string label;
};

enum class Stance { Idle, Guard, Charge };

struct Leg {
    float length = 0;
    Ref<GameObject> foot;
    Stance stance = Stance::Idle;
    static void describe(RecordBuilder<Leg>& r);
};

// One field of every kind.
class KitchenSink : public Behaviour {
    KV_COMPONENT(KitchenSink, Behaviour)

public:
    int count = 0;
    float speed = 0;
    bool armed = false;
    std::string title;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Color tint;
    Rect area;
    Stance stance = Stance::Idle;
    Ref<GameObject> buddy;
    Ref<KitchenSink> peer;
    Template crate;
    Ref<GameObject> shell; // a template
    std::shared_ptr<SampleSound> sound;
    std::vector<int> numbers;
    std::vector<Leg> legs;
    PersistentCall onClick;
    std::vector<PersistentCall> onHold;

    int received = 0;
    // Both operations write the same counter: Receive(5) followed by Ping() leaves 6.
    void Receive(int v) { received = v; }
    void Ping() { ++received; }
};

// Records what its fields held when it woke.
class WakeProbe : public Behaviour {
    KV_COMPONENT(WakeProbe, Behaviour)

public:
    int value = 0;
    Ref<GameObject> part;
    // Differs from the default of `value`, so a probe that has not woken can't pass for one that
    // woke unfilled.
    int valueAtAwake = -1;
    GameObject* partAtAwake = nullptr;
    // Shared by the probes of all tests, so clear it before counting wakes.
    static std::vector<std::string> order;
    void Poke() { ++value; }
    void awake() override {
        valueAtAwake = value;
        partAtAwake = part.get();
        order.push_back(gameObject().name());
    }
};

} // namespace kv::test

// The names keep the enumerators' order: Guard has the value 1 and stands at names[1].
template <> struct kv::EnumNames<kv::test::Stance> {
    static constexpr const char* names[] = {"Idle", "Guard", "Charge"};
};
