#pragma once
// InputMapper: turns the platform's raw input (window-space mouse, normalised touch, keys, the
// input method's text) into the engine's input — pointer events in canvas space and text events
// for the EventSystem, and the device's back / enter keys for whoever handles them (the
// application wires them to the screen stack). The platform layer (SdlEventPump) calls it with
// plain values; it holds no platform types, so its rules are tested directly.
//
// ---- Pointers --------------------------------------------------------------------------------
// Window positions (origin top-left, window coordinates) map through CanvasScaler::
// ScreenToCanvas for the current window size (SetWindowSize), so the letterbox bars fall outside
// the canvas. The mouse is kMousePointerId. Touch fingers get the small ids 0, 1, … in the order
// they touch (an id is free again once its finger is up). With multi-touch off (the default, as
// the game wants it) only the first finger down counts; other fingers are ignored until it is
// up. A wheel step scrolls kWheelStep canvas units. FocusLost cancels every press in progress
// (Cancel events: no clicks) and forgets the fingers.
//
// ---- Keys ------------------------------------------------------------------------------------
// While text is being edited (SetTextEditing, from EventSystem::WantsTextInput) the editing keys
// go to the field as text events on key down, repeats included: Backspace, Delete, Left, Right,
// Home, End, Enter (Submit) and Escape (Cancel); during an IME composition the input method owns
// the keys and they are passed over. Otherwise Escape and Enter are the device's back and enter
// keys, reported when released (a release without its press, or of a press used for editing,
// reports nothing); so are the digit keys 1–3 (Number1 … Number3), which while editing are the
// field's text instead. FocusLost forgets the keys held.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/TextInput.h"

namespace engine {

// The number keys 1–3 pick one of several offered choices (the rune offer).
enum class DeviceKey { Back, Enter, Number1, Number2, Number3 };

enum class InputKey { Escape, Enter, Backspace, Delete, Left, Right, Home, End, Digit1, Digit2, Digit3 };
inline constexpr int kInputKeyCount = 11;

class InputMapper {
public:
    static constexpr float kWheelStep = 60.0f;

    std::function<void(const PointerInput&)> onPointer;
    std::function<void(const TextInputEvent&)> onText;
    std::function<void(DeviceKey)> onDeviceKey;

    // ---- State -----------------------------------------------------------------------------
    // Window size in the coordinates of the mouse positions.
    void SetWindowSize(Vector2 size) { _windowSize = size; }
    Vector2 WindowSize() const { return _windowSize; }
    void SetMultiTouch(bool enabled) { _multiTouch = enabled; }
    void SetTextEditing(bool editing);
    Vector2 ToCanvas(Vector2 windowPoint) const;

    // ---- Mouse -----------------------------------------------------------------------------
    void MouseMoved(Vector2 windowPoint);
    void MouseButton(Vector2 windowPoint, PointerButton button, bool down);
    // Wheel steps, y > 0 away from the user (scrolls the content up).
    void MouseWheel(Vector2 steps);

    // ---- Touch (positions normalised to [0, 1] of the window) ------------------------------
    void FingerDown(std::int64_t finger, Vector2 normalised);
    void FingerMoved(std::int64_t finger, Vector2 normalised);
    void FingerUp(std::int64_t finger, Vector2 normalised);

    // ---- Keyboard and input method ---------------------------------------------------------
    void Key(InputKey key, bool down, bool repeat);
    void TextCommitted(std::string_view utf8);
    // The IME's uncommitted text (empty when the composition ended) and its caret.
    void Composition(std::string_view utf8, int cursor);

    // ---- Window ----------------------------------------------------------------------------
    void FocusLost();

private:
    static constexpr int kMaxFingers = 10;
    struct Finger {
        bool active = false;
        std::int64_t platformId = 0;
        Vector2 lastCanvas;
    };

    void EmitPointer(PointerInput::Kind kind, int pointerId, Vector2 canvas, PointerButton button = PointerButton::Left);
    void EmitText(TextInputEvent::Kind kind, std::string_view text = {}, int cursor = 0);
    int FindFinger(std::int64_t platformId) const;
    Vector2 FingerToCanvas(Vector2 normalised) const;

    Vector2 _windowSize{540, 960};
    bool _multiTouch = false;
    bool _textEditing = false;
    bool _composing = false;
    std::array<bool, 3> _mouseButtons{};
    Vector2 _mouseCanvas;
    std::array<Finger, kMaxFingers> _fingers{};
    std::array<bool, kInputKeyCount> _keyDown{};
    // Keys whose press went to the text field: their release is not a device key.
    std::array<bool, kInputKeyCount> _keyUsedForText{};
};

}  // namespace engine
