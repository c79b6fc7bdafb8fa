// Raw platform input to engine input: window and touch positions to canvas space (letterbox
// included), fingers and the multi-touch rule, focus loss, and the keys — device back / enter
// versus text editing and IME composition.

#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/InputMapper.h"

namespace engine {
namespace {

// Each callback of the mapper appends to its own list, so a test can check the order of events and
// also that nothing was sent. The 540 x 960 window is half the 1080 x 1920 canvas on both axes, so
// there are no bars and a window distance doubles: window x 280 becomes canvas x 560. Tests clear
// a list before a second phase so that its indexes start at 0 again.
class InputMapperTest : public ::testing::Test {
protected:
    InputMapperTest() {
        mapper.onPointer = [this](const PointerInput& input) { pointers.push_back(input); };
        mapper.onText = [this](const TextInputEvent& input) { texts.push_back(input); };
        mapper.onDeviceKey = [this](DeviceKey key) { keys.push_back(key); };
        mapper.SetWindowSize({540, 960});
    }

    InputMapper mapper;
    std::vector<PointerInput> pointers;
    std::vector<TextInputEvent> texts;
    std::vector<DeviceKey> keys;
};

// One press: the window size, the point in window pixels with y growing downwards, and the
// expected canvas point with y growing upwards.
struct MouseCase {
    Vector2 window;
    Vector2 point;
    Vector2 canvas;
};

// Stands apart from the fixture above because each case needs its own window size and its own
// mapper.
class MousePositions : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MousePositions, MapToCanvasSpace) {
    const MouseCase& c = GetParam();
    InputMapper mapper;
    std::vector<PointerInput> seen;
    mapper.onPointer = [&seen](const PointerInput& input) { seen.push_back(input); };
    mapper.SetWindowSize(c.window);
    mapper.MouseButton(c.point, PointerButton::Left, true);
    // ASSERT ends the test here when no event came; EXPECT would carry on and index an empty
    // vector.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, PointerInput::Kind::Down);
    EXPECT_EQ(seen[0].pointerId, kMousePointerId);
    EXPECT_NEAR(seen[0].position.x, c.canvas.x, 1e-2);
    EXPECT_NEAR(seen[0].position.y, c.canvas.y, 1e-2);
}

// The scale is the smaller of width / 1080 and height / 1920, and the rest becomes bars. For 1000
// x 1000 it is 1000 / 1920 = 0.5208, the canvas is 562.5 pixels wide and the left bar 218.75, so x
// 100 gives (100 - 218.75) / 0.5208 = -228: points in a bar are not clamped to the canvas. For 540
// x 1200 the scale is 0.5 and the top bar is (1200 - 960) / 2 = 120 pixels.
INSTANTIATE_TEST_SUITE_P(
    Windows, MousePositions,
    ::testing::Values(MouseCase{{540, 960}, {0, 0}, {0, 1920}},            // top-left is the canvas top
                      MouseCase{{540, 960}, {540, 960}, {1080, 0}},
                      MouseCase{{540, 960}, {270, 480}, {540, 960}},
                      MouseCase{{1080, 1920}, {100, 1820}, {100, 100}},
                      MouseCase{{1000, 1000}, {500, 0}, {540, 1920}},       // pillarbox: centre column
                      MouseCase{{1000, 1000}, {100, 500}, {-228, 960}}, // in the left bar: outside
                      MouseCase{{540, 1200}, {0, 120}, {0, 1920}}));        // letterbox: below the top bar

// Seven calls give five events. The mapper has to remember which buttons are down, since a second
// press or a release without a press must stay silent.
TEST_F(InputMapperTest, MouseButtonsMovesAndWheel) {
    mapper.MouseMoved({270, 480});
    mapper.MouseButton({270, 480}, PointerButton::Left, true);
    mapper.MouseButton({270, 480}, PointerButton::Left, true);  // doubled: ignored
    mapper.MouseMoved({280, 480});
    mapper.MouseButton({280, 480}, PointerButton::Left, false);
    mapper.MouseButton({280, 480}, PointerButton::Right, false);  // up without down: ignored
    // The wheel call carries no position, so the event must use the last mouse position the mapper
    // saw: window 280, canvas 560.
    mapper.MouseWheel({0, 1});
    ASSERT_EQ(pointers.size(), 5u);
    EXPECT_EQ(pointers[0].kind, PointerInput::Kind::Move);
    EXPECT_EQ(pointers[1].kind, PointerInput::Kind::Down);
    EXPECT_EQ(pointers[2].kind, PointerInput::Kind::Move);
    EXPECT_NEAR(pointers[2].position.x, 560, 1e-3);
    EXPECT_EQ(pointers[3].kind, PointerInput::Kind::Up);
    EXPECT_EQ(pointers[4].kind, PointerInput::Kind::Scroll);
    EXPECT_EQ(pointers[4].scrollDelta, (Vector2{0, InputMapper::kWheelStep}));
    EXPECT_NEAR(pointers[4].position.x, 560, 1e-3) << "scrolls where the mouse is";
}

// Finger positions are fractions of the window, not pixels: 0.5 of 540 is window x 270, which is
// canvas x 540. The platform's finger id 777 is replaced by pointer id 0.
TEST_F(InputMapperTest, FingersGetSmallIdsAndOnlyTheFirstCountsWithoutMultiTouch) {
    mapper.FingerDown(777, {0.5f, 0.5f});
    mapper.FingerDown(778, {0.1f, 0.1f});  // second finger: ignored
    // A finger that was ignored on its way down must stay ignored when it moves and lifts. Its
    // lift must not end the press of finger 777 either.
    mapper.FingerMoved(778, {0.2f, 0.2f});
    mapper.FingerMoved(777, {0.25f, 0.5f});
    mapper.FingerUp(778, {0.2f, 0.2f});
    mapper.FingerUp(777, {0.25f, 0.5f});
    ASSERT_EQ(pointers.size(), 3u);
    EXPECT_EQ(pointers[0].kind, PointerInput::Kind::Down);
    EXPECT_EQ(pointers[0].pointerId, 0);
    EXPECT_NEAR(pointers[0].position.x, 540, 1e-3);
    EXPECT_NEAR(pointers[0].position.y, 960, 1e-3);
    EXPECT_NEAR(pointers[1].position.x, 270, 1e-3);
    EXPECT_EQ(pointers[2].kind, PointerInput::Kind::Up);

    pointers.clear();
    // Switched on when no finger is down, so the ids start again from 0.
    mapper.SetMultiTouch(true);
    mapper.FingerDown(5, {0.5f, 0.5f});
    mapper.FingerDown(6, {0.5f, 0.5f});
    mapper.FingerUp(5, {0.5f, 0.5f});
    // Finger 5 took id 0 and finger 6 id 1. Lifting 5 frees id 0, so 7 gets 0 although 6 still
    // holds 1; the lift itself is pointers[2].
    mapper.FingerDown(7, {0.5f, 0.5f});
    ASSERT_EQ(pointers.size(), 4u);
    EXPECT_EQ(pointers[0].pointerId, 0);
    EXPECT_EQ(pointers[1].pointerId, 1);
    EXPECT_EQ(pointers[3].pointerId, 0) << "a lifted finger's id is reused";
}

// Presses with the mouse and with a finger at once, to show that each open press gets its own
// Cancel, the mouse first.
TEST_F(InputMapperTest, FocusLossCancelsPressesInProgress) {
    mapper.MouseButton({10, 10}, PointerButton::Left, true);
    mapper.FingerDown(1, {0.5f, 0.5f});
    // Drops the two Down events so that the count below covers just what the focus loss sends.
    pointers.clear();
    mapper.FocusLost();
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[0].kind, PointerInput::Kind::Cancel);
    EXPECT_EQ(pointers[0].pointerId, kMousePointerId);
    EXPECT_EQ(pointers[1].kind, PointerInput::Kind::Cancel);
    EXPECT_EQ(pointers[1].pointerId, 0);
    pointers.clear();
    mapper.MouseButton({10, 10}, PointerButton::Left, false);
    mapper.FingerUp(1, {0.5f, 0.5f});
    EXPECT_TRUE(pointers.empty()) << "the releases of cancelled presses go nowhere";
}

// The press arms the key and the release reports it, so holding a key down cannot fire it
// repeatedly.
TEST_F(InputMapperTest, EscapeAndEnterAreDeviceKeysOnRelease) {
    mapper.Key(InputKey::Escape, true, false);
    EXPECT_TRUE(keys.empty());
    // Another down for a key that is already held must not add a second Back.
    mapper.Key(InputKey::Escape, true, true);
    mapper.Key(InputKey::Escape, false, false);
    mapper.Key(InputKey::Enter, true, false);
    mapper.Key(InputKey::Enter, false, false);
    // Backspace has no device key, and with editing off it gives no text event either.
    mapper.Key(InputKey::Backspace, true, false);
    mapper.Key(InputKey::Backspace, false, false);
    EXPECT_EQ(keys, (std::vector<DeviceKey>{DeviceKey::Back, DeviceKey::Enter}));
    mapper.Key(InputKey::Escape, false, false);
    EXPECT_EQ(keys.size(), 2u) << "a release without its press";
    // Each digit adds one device key after the two already recorded, so the order of the whole
    // list can be compared.
    for (InputKey digit : {InputKey::Digit1, InputKey::Digit2, InputKey::Digit3}) {
        mapper.Key(digit, true, false);
        mapper.Key(digit, false, false);
    }
    EXPECT_EQ(keys, (std::vector<DeviceKey>{DeviceKey::Back, DeviceKey::Enter, DeviceKey::Number1, DeviceKey::Number2,
                                            DeviceKey::Number3}));
    EXPECT_TRUE(texts.empty());
}

// Editing mode sends key presses to the text callback. A key pressed in this mode must not turn
// into a device key on its release, even if editing has ended in between.
TEST_F(InputMapperTest, EditingKeysGoToTheFieldAndNeverBecomeDeviceKeys) {
    mapper.SetTextEditing(true);
    mapper.TextCommitted("名字");
    mapper.Key(InputKey::Backspace, true, false);
    // Unlike a held Escape outside editing, a held Backspace counts each time, which gives
    // texts[1] and texts[2].
    mapper.Key(InputKey::Backspace, true, true);
    mapper.Key(InputKey::Left, true, false);
    mapper.Key(InputKey::Digit1, true, false);  // the digit itself arrives as committed text
    mapper.Key(InputKey::Digit1, false, false);
    mapper.Key(InputKey::Escape, true, false);
    // The field ended editing on Escape; its release must not also go back a screen.
    mapper.SetTextEditing(false);
    mapper.Key(InputKey::Escape, false, false);
    EXPECT_TRUE(keys.empty());
    // The five are the committed text, two Backspaces, Left and Cancel; the digit key adds none,
    // or the character would be entered twice.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].kind, TextInputEvent::Kind::Text);
    EXPECT_EQ(texts[0].text, "名字");
    EXPECT_EQ(texts[1].kind, TextInputEvent::Kind::Backspace);
    EXPECT_EQ(texts[2].kind, TextInputEvent::Kind::Backspace);
    EXPECT_EQ(texts[3].kind, TextInputEvent::Kind::Left);
    EXPECT_EQ(texts[4].kind, TextInputEvent::Kind::Cancel);

    texts.clear();
    mapper.TextCommitted("ignored");
    EXPECT_TRUE(texts.empty()) << "no field edits: typed text goes nowhere";
}

// While a composition is open, Enter and Backspace act on the candidate text inside the input
// method. Passing them on would submit the field or delete a character the user did not mean.
TEST_F(InputMapperTest, DuringACompositionTheInputMethodOwnsTheKeys) {
    mapper.SetTextEditing(true);
    mapper.Composition("ni", 2);
    mapper.Key(InputKey::Enter, true, false);
    mapper.Key(InputKey::Backspace, true, false);
    mapper.Key(InputKey::Enter, false, false);
    // Committing text closes the composition, so the next Enter reaches the field as Submit.
    mapper.TextCommitted("你");
    mapper.Key(InputKey::Enter, true, false);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].kind, TextInputEvent::Kind::Composition);
    EXPECT_EQ(texts[0].text, "ni");
    EXPECT_EQ(texts[0].compositionCursor, 2);
    EXPECT_EQ(texts[1].kind, TextInputEvent::Kind::Text);
    EXPECT_EQ(texts[2].kind, TextInputEvent::Kind::Submit);
    // The Enter released during the composition must not show up as a device key.
    EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace engine
