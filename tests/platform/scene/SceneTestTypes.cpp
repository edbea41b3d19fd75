/*
 * Registers the fields and operations of the scene tests' types under the names that content files
 * use, so that JSON fixtures can fill them and bind calls to them.
 */
#include "platform/scene/SceneTestTypes.h"

namespace kv::test {

void Leg::describe(RecordBuilder<Leg>& r) {
    r.field("length", &Leg::length).field("foot", &Leg::foot).field("stance", &Leg::stance);
}

std::vector<std::string> WakeProbe::order;

// The strings are the keys the fixtures write, so renaming one breaks JSON and not the build.
// `received` has no key here.
KV_REGISTER(KitchenSink) {
    t.field("count", &KitchenSink::count);
    t.field("speed", &KitchenSink::speed);
    t.field("armed", &KitchenSink::armed);
    t.field("title", &KitchenSink::title);
    t.field("v2", &KitchenSink::v2);
    t.field("v3", &KitchenSink::v3);
    t.field("v4", &KitchenSink::v4);
    t.field("tint", &KitchenSink::tint);
    t.field("area", &KitchenSink::area);
    t.field("stance", &KitchenSink::stance);
    t.field("buddy", &KitchenSink::buddy);
    t.field("peer", &KitchenSink::peer);
    t.field("crate", &KitchenSink::crate);
    // `shell` has the same C++ type as `buddy`, so the type alone can't mark it as a template.
    t.templateField("shell", &KitchenSink::shell);
    t.field("sound", &KitchenSink::sound);
    t.field("numbers", &KitchenSink::numbers);
    t.field("legs", &KitchenSink::legs);
    t.field("onClick", &KitchenSink::onClick);
    t.field("onHold", &KitchenSink::onHold);
    t.op("Receive", &KitchenSink::Receive);
    t.op("Ping", &KitchenSink::Ping);
}

KV_REGISTER(WakeProbe) {
    t.field("value", &WakeProbe::value);
    t.field("part", &WakeProbe::part);
    t.op("Poke", &WakeProbe::Poke);
}

} // namespace kv::test
