/*
 * Checks that the description a component registers for its fields is enough for generic code to
 * look up field kinds, copy values between instances, redirect object references and call an
 * operation by name. FieldProbe supplies the fields, and its registration block ties names to its
 * members. One test reads the resulting type description, the next copies and remaps through it,
 * and the last calls the registered operation through a PersistentCall.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/Fields.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The order is part of the contract: the name list at registration is matched by position, so Hunt
// has value 2 and is enumNames[2].
enum class Mode { Calm, Alert, Hunt };

struct Waypoint {
    Vector3 position;
    Ref<GameObject> marker;
    // Describes the struct as a record, so that a vector of it is an array whose element kind is
    // Record and whose marker can be looked up by name.
    static void describe(RecordBuilder<Waypoint>& r) {
        r.field("position", &Waypoint::position).field("marker", &Waypoint::marker);
    }
};

class FieldProbe : public Behaviour {
    KV_COMPONENT(FieldProbe, Behaviour)

public:
    int count = 0;
    Mode mode = Mode::Calm;
    Ref<GameObject> buddy;
    Ref<FieldProbe> peer;
    std::vector<Waypoint> route;
    PersistentCall onClick;
    // Left out of the registration, so it does not count among the six described fields.
    int received = 0;
    void Receive(int v) { received = v; }
};

// These strings are the keys for findField and PersistentCall. A renamed or added field also
// affects the names and the field count that the tests expect.
KV_REGISTER(FieldProbe) {
    t.field("count", &FieldProbe::count);
    t.enumField("mode", &FieldProbe::mode, {"Calm", "Alert", "Hunt"});
    t.field("buddy", &FieldProbe::buddy);
    t.field("peer", &FieldProbe::peer);
    t.field("route", &FieldProbe::route);
    t.field("onClick", &FieldProbe::onClick);
    t.op("Receive", &FieldProbe::Receive);
}

TEST(FieldRegistryTest, FieldsAreDescribedWithTheirKinds) {
    const TypeInfo& t = FieldProbe::staticType();
    ASSERT_EQ(t.fields().size(), 6u);
    EXPECT_EQ(t.findField("mode")->type->kind, FieldKind::Enum);
    EXPECT_EQ(t.findField("mode")->type->enumNames[2], "Hunt");
    EXPECT_EQ(t.findField("peer")->type->kind, FieldKind::Component);
    // Compared by address: a field that refers to its own component type must lead to the very
    // same TypeInfo object.
    EXPECT_EQ(&t.findField("peer")->type->target(), &FieldProbe::staticType());
    const FieldType& route = *t.findField("route")->type;
    ASSERT_EQ(route.kind, FieldKind::Array);
    EXPECT_EQ(route.element->kind, FieldKind::Record);
    EXPECT_EQ(route.element->record->findField("marker")->type->kind, FieldKind::Object);
    EXPECT_EQ(t.findField("nothing"), nullptr);
}

TEST(FieldRegistryTest, CopyThenRemapPointsInsideReferencesAtTheCopy) {
    World world;
    GameObject* a = GameObject::create("a");
    GameObject* outside = GameObject::create("outside");
    auto* src = a->addComponent<FieldProbe>();
    src->count = 7;
    src->mode = Mode::Hunt;
    src->buddy = a;
    src->peer = src;
    // One marker lies inside the copied object and one outside it, so the remap has a reference to
    // change and one to leave.
    src->route = {{{1, 2, 3}, a}, {{4, 5, 6}, outside}};
    src->onClick = {a, "FieldProbe", "Receive", Ref<GameObject>(a)};

    GameObject* b = GameObject::create("b");
    auto* dst = b->addComponent<FieldProbe>();
    // A plain copy still points at a and src. The remap must therefore follow it, and must run on
    // dst so that src keeps its references.
    Fields::copyValues(FieldProbe::staticType(), *dst, *src);
    Fields::remapReferences(FieldProbe::staticType(), *dst, [&](Object* o) -> Object* {
        if (o == a)
            return b;
        if (o == src)
            return dst;
        // Returning the same object keeps the reference as it was.
        return o;
    });
    EXPECT_EQ(dst->count, 7);
    EXPECT_EQ(dst->mode, Mode::Hunt);
    EXPECT_EQ(dst->buddy.get(), b);
    EXPECT_EQ(dst->peer.get(), dst);
    ASSERT_EQ(dst->route.size(), 2u);
    EXPECT_EQ(dst->route[0].marker.get(), b);
    EXPECT_EQ(dst->route[1].marker.get(), outside);
    EXPECT_EQ(dst->onClick.target.get(), b);
    // any_cast throws if the argument holds another type, so this also checks that remapping kept
    // it a Ref.
    EXPECT_EQ(std::any_cast<Ref<GameObject>>(dst->onClick.argument).get(), b);
    EXPECT_EQ(src->buddy.get(), a); // the original keeps its own
}

TEST(FieldRegistryTest, PersistentCallRunsTheOperationOrSaysWhatIsMissing) {
    World world;
    CaptureLogSink::Scope log;
    GameObject* o = GameObject::create("Panel");
    auto* probe = o->addComponent<FieldProbe>();
    EXPECT_TRUE((PersistentCall{o, "FieldProbe", "Receive", 5}).invoke());
    EXPECT_EQ(probe->received, 5);
    // GameObject stands in the component's place here, and the operation runs on the object
    // itself.
    EXPECT_TRUE((PersistentCall{o, "GameObject", "SetActive", false}).invoke());
    EXPECT_FALSE(o->activeSelf());

    EXPECT_FALSE((PersistentCall{o, "FieldProbe", "Missing", {}}).invoke());
    EXPECT_TRUE(log->contains("PersistentCall: FieldProbe has no operation Missing (on Panel)"));
    EXPECT_FALSE((PersistentCall{o, "Nope", "Receive", 1}).invoke());
    EXPECT_TRUE(log->contains("PersistentCall: Panel has no component Nope for Nope.Receive"));
    // Receive takes an int, so a string argument makes the call fail.
    EXPECT_FALSE((PersistentCall{o, "FieldProbe", "Receive", std::string("x")}).invoke());
    // With no target there is no object name to report, so the message gives only the component
    // and operation.
    EXPECT_FALSE((PersistentCall{{}, "FieldProbe", "Receive", 1}).invoke());
    EXPECT_TRUE(
        log->contains("PersistentCall: the target object of FieldProbe.Receive is missing"));
}

} // namespace
} // namespace kv
