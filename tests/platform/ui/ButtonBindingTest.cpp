/*
 * Tests buttons whose click actions are stored as data, naming an object, a component, an
 * operation and an integer argument. The fixture puts a Next button on a canvas and a BindingProbe
 * on another object; a simulated click runs the binding, which finds the operation by its
 * registered name and appends the argument to the probe's list. The last test fills in the same
 * data through type information, without using the button's setters.
 */
#include "UiFixture.h"

#include "platform/core/CaptureLogSink.h"

namespace kv::test {
namespace {

class BindingProbe : public Behaviour {
    KV_COMPONENT(BindingProbe, Behaviour)

public:
    std::vector<int> received;
    void SelectModel(int index) { received.push_back(index); }
};

// The string given to op() is the name that bindings look up; without this entry SelectModel could
// not be reached from one.
KV_REGISTER(BindingProbe) {
    t.op("SelectModel", &BindingProbe::SelectModel);
}

class ButtonBindingTest : public UiTest {
protected:
    ButtonBindingTest() {
        root = canvas();
        next = button(root, "Next", {});
        probe = GameObject::create("Selector")->addComponent<BindingProbe>();
    }
    GameObject* root;
    Button* next;
    BindingProbe* probe;
};

TEST_F(ButtonBindingTest, ASceneBindingCallsItsOperationWithItsArgumentBeforeCodeListeners) {
    std::vector<std::string> order;
    next->persistentCalls().push_back({&probe->gameObject(), "BindingProbe", "SelectModel", 3});
    // The listener records how many calls the probe has had by then. "code saw 1" means the
    // binding ran first; the other order would give 0.
    next->onClick().addListener(
        [&] { order.push_back("code saw " + std::to_string(probe->received.size())); });
    ASSERT_TRUE(driver.click("Next"));
    EXPECT_EQ(probe->received, std::vector<int>{3});
    EXPECT_EQ(order, std::vector<std::string>{"code saw 1"});

    // Only listeners added in code are removed, so the next click adds a second 3 to the probe and
    // leaves order at one entry.
    next->onClick().removeAllListeners();
    ASSERT_TRUE(driver.click("Next")) << "the scene binding stays";
    EXPECT_EQ(probe->received, (std::vector<int>{3, 3}));
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(ButtonBindingTest, ABindingThatCannotRunIsReportedAndTheRestStillRun) {
    CaptureLogSink::Scope log;
    // The broken binding comes first on purpose: receiving the 4 afterwards proves that a failed
    // lookup does not stop the list.
    next->persistentCalls().push_back({&probe->gameObject(), "BindingProbe", "Explode", 1});
    next->persistentCalls().push_back({&probe->gameObject(), "BindingProbe", "SelectModel", 4});
    EXPECT_TRUE(driver.click("Next"));
    EXPECT_TRUE(
        log->contains("PersistentCall: BindingProbe has no operation Explode (on Selector)"));
    EXPECT_EQ(probe->received, std::vector<int>{4});
}

TEST_F(ButtonBindingTest, WidgetFieldsAreSetByNameAsSceneFilesDo) {
    // What a scene loader does with {"onClick": [...], "interactable": false}.
    const TypeInfo& type = Button::staticType();
    const FieldInfo* onClick = type.findField("onClick");
    const FieldInfo* interactable = type.findField("interactable");
    ASSERT_TRUE(onClick && interactable);
    // The two kind checks justify the cast to PersistentCall below, because the raw element
    // pointer carries no type of its own.
    ASSERT_EQ(onClick->type->kind, FieldKind::Array);
    EXPECT_EQ(onClick->type->element->kind, FieldKind::Call);
    void* calls = onClick->address(static_cast<Component*>(next));
    // The array starts empty, so it needs an element before at(calls, 0) can be written to.
    onClick->type->resize(calls, 1);
    *static_cast<PersistentCall*>(onClick->type->at(calls, 0)) = {&probe->gameObject(),
                                                                  "BindingProbe", "SelectModel", 2};
    *static_cast<bool*>(interactable->address(static_cast<Component*>(next))) = false;
    // The value written through the field takes effect on the widget: this click is refused, and
    // the single 2 received at the end comes from the later one.
    EXPECT_FALSE(driver.click("Next"));
    *static_cast<bool*>(interactable->address(static_cast<Component*>(next))) = true;
    EXPECT_TRUE(driver.click("Next"));
    EXPECT_EQ(probe->received, std::vector<int>{2});

    // These are the names by which a type is looked up, so each widget must be registered under
    // exactly this spelling.
    for (const char* name : {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "Image",
                             "Text", "RichText", "Button", "Slider", "ScrollRect"})
        EXPECT_NE(TypeInfo::find(name), nullptr) << name;
    // Pins position 4 in the list of enum names, so inserting or reordering names is noticed.
    EXPECT_EQ(TypeInfo::find("Image")->findField("fillMethod")->type->enumNames[4], "Radial360");
    EXPECT_EQ(TypeInfo::find("RichText")->findField("text")->type->kind, FieldKind::Text);
    EXPECT_EQ(TypeInfo::find("Image")->findField("sprite")->type->assetKind, "sprite");
}

} // namespace
} // namespace kv::test
