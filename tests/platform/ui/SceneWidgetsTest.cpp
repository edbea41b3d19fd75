/*
 * Loads a scene written as JSON and checks that its widgets look right and that their events reach
 * a component in the same scene. The scene file binds a button and a slider to named operations of
 * a small recording component, which has to be registered under the names the file uses. Loading
 * is requested by position, finished explicitly and followed by one frame before the driver reads
 * or clicks anything.
 */
#include "UiFixture.h"

#include "platform/scene/ContentFolder.h"

#include "platform/core/Behaviour.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace kv::test {
namespace {

// Receives the scene's bindings and records what arrives, so a missing, repeated or wrong call
// shows up in its fields.
class ModelPicker : public Behaviour {
    KV_COMPONENT(ModelPicker, Behaviour)

public:
    std::vector<int> selected;
    float sensitivity = 0;
    void SelectModel(int index) { selected.push_back(index); }
    void SetSensitivity(float v) { sensitivity = v; }
};

// The strings are what the scene file gives as "operation"; renaming one here breaks the binding
// in the JSON below.
KV_REGISTER(ModelPicker) {
    t.op("SelectModel", &ModelPicker::SelectModel);
    t.op("SetSensitivity", &ModelPicker::SetSensitivity);
}

// Bindings point at the picker by its "id", while the driver looks it up by its "name". The
// slider's binding carries a fixed argument, 0.5, which lies outside the slider's own range of 1
// to 9 and so cannot be mistaken for its value.
const char* kHangar = R"({"objects": [
  {"id": "picker", "name": "Picker", "components": [{"type": "ModelPicker"}]},
  {"name": "Canvas", "components": [
     {"type": "Canvas", "fields": {"sortingOrder": 2}},
     {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                         "referenceResolution": [640, 360]}}],
   "children": [
     {"name": "Third", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
                                             "pivot": [1, 0], "sizeDelta": [100, 40],
                                             "anchoredPosition": [-10, 10]}},
        {"type": "Image", "fields": {"color": [0.2, 0.8, 1, 1]}},
        {"type": "Button", "fields": {"onClick": [
           {"target": {"ref": "picker"}, "component": "ModelPicker",
            "operation": "SelectModel", "argument": 2}]}}]},
     {"name": "Sensitivity", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 20]}},
        {"type": "Image"},
        {"type": "Slider", "fields": {"minValue": 1, "maxValue": 9, "value": 4,
           "onValueChanged": [{"target": {"ref": "picker"}, "component": "ModelPicker",
                               "operation": "SetSensitivity", "argument": 0.5}]}}]},
     {"name": "Gauge", "components": [
        {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Vertical",
                                     "fillAmount": 0.35}}]},
     {"name": "Title", "components": [
        {"type": "Text", "fields": {"text": "HANGAR", "fontSize": 32,
                                    "alignment": "MiddleCenter", "raycastTarget": false}}]}]}]})";

TEST(SceneWidgetsTest, WidgetsAndTheirBindingsComeFromASceneFile) {
    ContentFolder content;
    content.write("scenes.json",
                  R"({"scenes": [{"position": 0, "name": "Hangar", "file": "Hangar.json"}]})");
    content.write("Hangar.json", kHangar);
    UiWorld ui;
    Screen::setSize(1280, 720); // twice the reference resolution
    // The loader reads from the temporary content folder, so both files have to be written before
    // the load is asked for.
    SceneLoader& loader = SceneLoader::install(ui.world, content.path());
    loader.load(0);
    // Capturing starts before the pending load is finished, so complaints about unknown types,
    // fields or bindings land in this log.
    CaptureLogSink::Scope log;
    loader.finishPending();
    ui.world.frame();
    for (const LogLine& line : log->lines())
        ADD_FAILURE() << line.text; // the file loads without a complaint

    EXPECT_EQ(ui.driver.text("Title"), "HANGAR");
    EXPECT_EQ(ui.driver.fillAmount("Gauge"), 0.35f);
    EXPECT_EQ(ui.driver.color("Third"), (Color{0.2f, 0.8f, 1, 1}));
    // Bottom-right corner of the screen, 10 layout units in, at scale 2.
    auto centre = ui.driver.screenCentre("Third");
    ASSERT_TRUE(centre);
    // At scale 2 the margin of 10 becomes 20 and the 100 x 40 button becomes 200 x 80, so its
    // centre is another 100 left and 40 up: (1160, 60).
    EXPECT_NEAR(centre->x, 1280 - 20 - 100, 1e-3f);
    EXPECT_NEAR(centre->y, 20 + 40, 1e-3f);

    ASSERT_TRUE(ui.driver.click("Third"));
    auto* picker = ui.driver.find("Picker")->getComponent<ModelPicker>();
    // Exactly one entry: the click ran the binding once, with the argument from the file.
    EXPECT_EQ(picker->selected, std::vector<int>{2});

    auto* slider = ui.driver.find("Sensitivity")->getComponent<Slider>();
    EXPECT_EQ(slider->value(), 4);
    slider->setValue(6.5f);
    // The binding passes its own argument from the file and not the slider's new value of 6.5.
    EXPECT_EQ(picker->sensitivity, 0.5f);
}

} // namespace
} // namespace kv::test
