// Event system: raycast order across canvases and siblings, CanvasGroup and RectMask filtering,
// and the delivery of down / up / click / drag / enter / exit — click versus drag versus leaving.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/widgets/UiTestSupport.h"

namespace engine {
namespace {

// Records what a node receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // Event names in order of arrival, so a comparison checks the sequence as well as which events
    // came.
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
};

class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Kept apart from Recorder's log: this class handles drags only, so a test can put the two on
    // different nodes and see which receives what.
    std::vector<std::string> log;
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

using Log = std::vector<std::string>;

class EventSystemTest : public testing::UiTest {};

TEST_F(EventSystemTest, TopCanvasAndLastSiblingAreHitFirst) {
    Node& lower = Box("Lower", {0, 0, 200, 200});
    // The squares share the area from 100 to 200, so (150, 150) lies in both and (50, 50) only in
    // the lower one.
    Node& upper = Box("Upper", {100, 100, 200, 200});
    EXPECT_EQ(Events().Raycast({150, 150}), &upper) << "later sibling draws above";
    EXPECT_EQ(Events().Raycast({50, 50}), &lower);

    // A second root canvas with a higher order covers the first whatever the creation order.
    Node& popup = Node::Create("Popup");
    popup.AddComponent<Canvas>().sortingOrder = 10;
    Node& dialog = Box("Dialog", popup, {0, 0, 120, 120});
    EXPECT_EQ(Events().Raycast({50, 50}), &dialog);
    // Lowering the order takes effect on the next raycast, with no frame in between.
    popup.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(Events().Raycast({50, 50}), &lower);

    // A nested canvas that overrides sorting lifts its subtree out of its parent's order.
    Node& badge = Box("Badge", lower, {0, 0, 60, 60});
    Canvas& nested = badge.AddComponent<Canvas>();
    nested.overrideSorting = true;
    // (30, 30) lies in the badge, in the lower box and in the dialog on the canvas of order -1.
    // The badge's own order of 20 puts it ahead.
    nested.sortingOrder = 20;
    upper.SetAsLastSibling();
    EXPECT_EQ(Events().Raycast({30, 30}), &badge);

    std::vector<RaycastHit> hits;
    Events().RaycastAll({150, 150}, hits);
    // The badge ends at 60 and the dialog at 120, so neither contains (150, 150). The remaining
    // two come front to back.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node, &upper);
    EXPECT_EQ(hits[1].node, &lower);
}

TEST_F(EventSystemTest, GroupsTargetsAndMasksDecideWhatIsHit) {
    Node& back = Box("Back", {0, 0, 400, 400});
    // The panel is no hit target itself, so when the front box lets the pointer through, the back
    // box is found.
    Node& panel = Place("Panel", {0, 0, 400, 400});
    Node& front = Box("Front", panel, {0, 0, 400, 400});
    EXPECT_EQ(Events().Raycast({10, 10}), &front);

    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(Events().Raycast({10, 10}), &back) << "a group that does not block lets the pointer through";
    group.blocksRaycasts = true;
    // This flag takes out a single graphic, whereas the group above acts on the whole subtree.
    front.GetComponent<Graphic>()->raycastTarget = false;
    EXPECT_EQ(Events().Raycast({10, 10}), &back);
    front.GetComponent<Graphic>()->raycastTarget = true;

    // A mask clips hits to its rectangle (a transparent graphic is still hit inside it).
    Node& viewport = Place("Viewport", {0, 0, 100, 100});
    viewport.AddComponent<RectMask>();
    // The row spans y 50 to 150 and the mask 0 to 100, so y = 80 is inside both and y = 120 only
    // inside the row.
    Node& row = Box("Row", viewport, {0, 50, 400, 100});
    row.GetComponent<Graphic>()->SetAlpha(0);
    EXPECT_EQ(Events().Raycast({50, 80}), &row);
    EXPECT_EQ(Events().Raycast({50, 120}), &front) << "outside the mask the row is not there";
    ASSERT_TRUE(ClipRectOf(*row.GetComponent<Graphic>()).has_value());
    // The clip is the mask's full rectangle, not its overlap with the row, which would start at y
    // = 50.
    EXPECT_EQ(*ClipRectOf(*row.GetComponent<Graphic>()), (Rect{0, 0, 100, 100}));
    EXPECT_FALSE(ClipRectOf(*front.GetComponent<Graphic>()).has_value());
    row.SetActive(false);
    EXPECT_EQ(Events().Raycast({50, 80}), &front);
}

TEST_F(EventSystemTest, ReleaseOverThePressedControlClicksAndLeavingCancelsTheClick) {
    Node& buttonNode = Box("Button", {0, 0, 100, 100});
    Recorder& recorder = buttonNode.AddComponent<Recorder>();
    Tap({50, 50});
    // Up comes before click, and a tap ends with an exit because the pointer leaves once it is
    // released.
    EXPECT_EQ(recorder.log, (Log{"enter", "down", "up", "click", "exit"}));

    recorder.log.clear();
    Down({50, 50});
    // Moving off the button sends the exit at once, so the release elsewhere adds no second one.
    Move({150, 50});
    Up({150, 50});
    EXPECT_EQ(recorder.log, (Log{"enter", "down", "exit", "up"})) << "released elsewhere: up goes to the press, no click";

    recorder.log.clear();
    Down({50, 50});
    Move({150, 50});
    // Coming back before the release restores the click. The distance travelled does not matter
    // here, as no node handles drags and so no drag starts.
    Move({60, 50});
    Up({60, 50});
    EXPECT_EQ(recorder.log, (Log{"enter", "down", "exit", "enter", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstAncestorWithAHandler) {
    Node& buttonNode = Box("Button", {0, 0, 100, 100});
    Button& button = buttonNode.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    // The label covers the tapped point and is hit first, but has no click handler, so the click
    // goes up to the button.
    Box("Label", buttonNode, {10, 10, 50, 50});
    Tap({20, 20});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    Tap({20, 20});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    // The group sits on the button's own node, so a control's own group counts as well as those of
    // its ancestors. The button itself was made interactable again first, leaving the group as the
    // sole cause.
    buttonNode.AddComponent<CanvasGroup>().interactable = false;
    Tap({20, 20});
    EXPECT_EQ(clicks, 1) << "a group above may forbid interaction";
}

TEST_F(EventSystemTest, DragStaysWithItsReceiverAndEndsTheClick) {
    Node& list = Box("List", {0, 0, 500, 500});
    DragRecorder& drag = list.AddComponent<DragRecorder>();
    // The item takes the press and, having no drag handler, leaves the drag to the list above it.
    Node& item = Box("Item", list, {0, 0, 100, 100});
    Recorder& press = item.AddComponent<Recorder>();

    Down({50, 50});
    Move({53, 50});
    EXPECT_TRUE(drag.log.empty()) << "within the threshold it is still a press";
    // This point is 40 from the press, past the threshold, so one move delivers both begin and
    // drag. The next move adds the second drag.
    Move({50, 90});
    Move({400, 400});
    Up({400, 400});
    EXPECT_EQ(drag.log, (Log{"begin", "drag", "drag", "end"}));
    // (50, 90) is still inside the item, so up arrives when the drag starts, and exit follows only
    // with the move to (400, 400).
    EXPECT_EQ(press.log, (Log{"enter", "down", "up", "exit"})) << "the drag took the press: up at drag start, no click";

    drag.log.clear();
    press.log.clear();
    // A press without movement clicks again, so the finished drag leaves no state that affects the
    // next gesture.
    Down({50, 50});
    Up({50, 50});
    EXPECT_TRUE(drag.log.empty());
    EXPECT_EQ(press.log, (Log{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, DisablingInputCancelsPressesAndHandlersMayDestroyTheirNode) {
    Node& buttonNode = Box("Button", {0, 0, 100, 100});
    Button& button = buttonNode.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] {
        ++clicks;
        // The node is destroyed from inside its own click, while the event is still being
        // delivered.
        Node::Destroy(buttonNode);
    });
    Down({50, 50});
    // Disabling drops the current press. Input is enabled again before the release, so the release
    // is handled but has no press to complete.
    Events().SetInputEnabled(false);
    Events().SetInputEnabled(true);
    Up({50, 50});
    EXPECT_EQ(clicks, 0);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1) << "a node marked for destruction takes no more events";
    // The frame releases the marked node; after it a tap on the empty spot must do no harm and a
    // raycast finds nothing.
    runtime.StepHeadless();
    Tap({50, 50});
    EXPECT_EQ(Events().Raycast({50, 50}), nullptr);
}

TEST_F(EventSystemTest, QueuedInputIsProcessedInThePointerPhase) {
    Node& buttonNode = Box("Button", {0, 0, 100, 100});
    Button& button = buttonNode.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    PointerInput input;
    input.kind = PointerInput::Kind::Down;
    input.position = {50, 50};
    input.pointerId = kMousePointerId;
    Events().QueuePointer(input);
    // Down and up wait in the queue for the same frame and are handled in order, so a click
    // shorter than a frame is not lost.
    input.kind = PointerInput::Kind::Up;
    Events().QueuePointer(input);
    EXPECT_EQ(clicks, 0);
    runtime.StepHeadless();
    EXPECT_EQ(clicks, 1);
    // The mouse still counts as over the UI after its button is released.
    EXPECT_TRUE(Events().IsPointerOverUi());
    EXPECT_EQ(Events().PointerPosition(), (Vector2{50, 50}));
}

}  // namespace
}  // namespace engine
