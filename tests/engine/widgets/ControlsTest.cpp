// Toggles and their group, the slider's value from presses and drags, the colour tint of a
// pressed control, and the listener lists of controls.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/widgets/UiTestSupport.h"

namespace engine {
namespace {

// Drives toggles, a slider and a button with simulated presses and checks their state, their
// visuals and the notifications they send. MakeToggle builds a complete toggle and logs its
// changes into one list shared by the toggles of a test, so the order of notifications across a
// group can be compared. Tests clear that list, or their own, before the step they want to
// observe.
class ControlsTest : public testing::UiTest {
protected:
    Toggle& MakeToggle(const std::string& name, Rect rect, ToggleGroup* group) {
        Node& node = Box(name, rect);
        Node& check = Box(name + "Check", node, rect);
        // The check lies exactly over the toggle's box, so it is taken out of raycasts and presses
        // land on the toggle's own node.
        check.GetComponent<Graphic>()->raycastTarget = false;
        Toggle& toggle = node.AddComponent<Toggle>();
        toggle.SetCheckGraphic(check.GetComponent<Graphic>());
        toggle.SetGroup(group);
        // The name is captured by value because the listener outlives this call. It is added last,
        // so changes raised by the setup above would not be logged.
        toggle.onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }
    std::vector<std::string> changes;
};

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    ToggleGroup& group = Place("Group", {0, 0, 1080, 1920}).AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", {0, 0, 100, 100}, &group);
    Toggle& b = MakeToggle("b", {200, 0, 100, 100}, &group);
    Toggle& c = MakeToggle("c", {400, 0, 100, 100}, &group);
    // Puts the group into a known state with a on; the log is cleared so that only the tap's
    // effects remain.
    a.SetIsOn(true);
    changes.clear();

    Tap({250, 50});
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.IsOn());
    // The toggle that loses its place reports before the one that gains it.
    EXPECT_EQ(changes, (std::vector<std::string>{"a off", "b on"}));
    EXPECT_FALSE(a.CheckGraphic()->IsActiveAndEnabled());
    EXPECT_TRUE(b.CheckGraphic()->IsActiveAndEnabled());

    changes.clear();
    Tap({250, 50});
    EXPECT_TRUE(b.IsOn()) << "the last one on cannot be switched off";
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(group.GetFirstActiveToggle(), &b);
    EXPECT_EQ(group.ActiveToggles().size(), 1u);

    // With this flag a tap may leave the group with nothing on. Otherwise the same tap changes
    // nothing, as the step above shows.
    group.allowSwitchOff = true;
    Tap({250, 50});
    EXPECT_FALSE(group.AnyTogglesOn());
    c.SetIsOn(true);
    group.SetAllTogglesOff();
    EXPECT_FALSE(c.IsOn());

    // A toggle without a group flips freely; non-interactable ones ignore clicks.
    Toggle& loose = MakeToggle("loose", {600, 0, 100, 100}, nullptr);
    Tap({650, 50});
    EXPECT_TRUE(loose.IsOn());
    loose.SetInteractable(false);
    Tap({650, 50});
    EXPECT_TRUE(loose.IsOn());
}

TEST_F(ControlsTest, ToggleGroupSwitchesItsFirstToggleOnAtStart) {
    ToggleGroup& group = Place("Group", {0, 0, 1080, 1920}).AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", {0, 0, 100, 100}, &group);
    MakeToggle("b", {200, 0, 100, 100}, &group);
    // No toggle was switched on by hand; the group does it when the first frame runs, choosing a,
    // the first one made.
    runtime.StepHeadless();
    EXPECT_TRUE(a.IsOn());
}

TEST_F(ControlsTest, SliderFollowsPressAndDragWithinItsRange) {
    Node& node = Box("Slider", {100, 100, 400, 40});
    // The fill is anchored inside this area, so the slider shows its value by moving the fill's
    // anchors between 0 and 1.
    Node& fillArea = Place("Fill Area", node, {100, 100, 400, 40});
    Node& fill = Box("Fill", fillArea, {100, 100, 400, 40});
    Slider& slider = node.AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetRange(0, 200);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&values](float v) { values.push_back(v); });

    // A press sets the value at once: (200 - 100) / 400 is a quarter of the track, and a quarter
    // of 200 is 50.
    Down({200, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 50);
    Move({300, 120});
    Move({400, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 150) << "dragging moves the value with the pointer";
    // The pointer is at twice the track's length, so the fraction is held at 1 and the fill's
    // right anchor with it.
    Move({900, 120});
    Up({900, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 200) << "clamped to the range";
    EXPECT_EQ(values.back(), 200);
    EXPECT_FLOAT_EQ(fill.Rect().AnchorMax().x, 1);

    slider.SetWholeNumbers(true);
    slider.SetValue(33.7f);
    // Whole numbers round to the nearest, 33.7 to 34, and the fill uses the rounded value.
    EXPECT_FLOAT_EQ(slider.Value(), 34);
    EXPECT_FLOAT_EQ(fill.Rect().AnchorMax().x, 34.0f / 200);
    values.clear();
    slider.SetValueWithoutNotify(10);
    EXPECT_TRUE(values.empty());

    // In this direction the fraction is measured from the right edge: x = 400 is 300 along the
    // track, leaving 100 / 400 = 0.25, or 50. The fill grows leftwards, so its left anchor moves
    // to 1 - 0.25.
    slider.SetDirection(Slider::Direction::RightToLeft);
    Down({400, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 50);
    EXPECT_FLOAT_EQ(fill.Rect().AnchorMin().x, 0.75f);
}

TEST_F(ControlsTest, PressedButtonsTintTheirGraphicAndListenersCanBeReplaced) {
    Node& node = Box("Button", {0, 0, 100, 100});
    Button& button = node.AddComponent<Button>();
    // With no fade the tint reaches its target at once, so it can be checked without stepping
    // frames.
    button.colors.fadeDuration = 0;
    Graphic& graphic = *node.GetComponent<Graphic>();
    graphic.SetColor({0, 1, 0, 1});
    Down({50, 50});
    EXPECT_EQ(graphic.Tint(), button.colors.pressedColor);
    EXPECT_EQ(graphic.GetMesh().Vertex(0).color, (Color{0, 0.78f, 0, 1})) << "the tint multiplies the graphic's own colour";
    Up({50, 50});
    EXPECT_EQ(graphic.Tint(), button.colors.normalColor);
    // The tint is kept apart from the graphic's own colour, which a press and release leave
    // unchanged.
    EXPECT_EQ(graphic.GetColor(), (Color{0, 1, 0, 1}));
    button.SetInteractable(false);
    EXPECT_EQ(graphic.Tint(), button.colors.disabledColor);

    button.SetInteractable(true);
    int first = 0, second = 0;
    // The listener empties the list it is being called from and adds a successor. If the successor
    // already ran within the first click, second would end at 2.
    button.onClick.AddListener([&] {
        ++first;
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener([&] { ++second; });
    });
    Tap({50, 50});
    Tap({50, 50});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "a listener replaced during the call runs from the next click on";
}

}  // namespace
}  // namespace engine
