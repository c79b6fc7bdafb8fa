/*
 * Platform calls pass a few state checks here and leave through the three callbacks as pointer,
 * text or device-key events. Positions become canvas coordinates on entry, using the window size
 * held at that moment, so a size change has to be set before the events that follow it. Pressed
 * buttons, active finger slots and held keys are remembered so that unmatched releases are dropped
 * and FocusLost can cancel presses still in progress. The editing and composing flags decide
 * whether a key press turns into a text event.
 */
#include "engine/backend/InputMapper.h"

#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {

// The enum value is the index into _mouseButtons, which has three entries; another button in the
// enum needs a larger array.
int ButtonIndex(PointerButton button) { return static_cast<int>(button); }

}  // namespace

void InputMapper::SetTextEditing(bool editing) {
    _textEditing = editing;
    // Composition ignores calls while editing is off, so a late empty composition could not clear
    // this flag and the next field would start with its editing keys blocked.
    if (!editing) _composing = false;
}

Vector2 InputMapper::ToCanvas(Vector2 windowPoint) const { return CanvasScaler::ScreenToCanvas(windowPoint, _windowSize); }

Vector2 InputMapper::FingerToCanvas(Vector2 normalised) const {
    // At the default window of 540 by 960, a touch at (0.5, 0.25) becomes window point (270, 240)
    // before the canvas mapping.
    return ToCanvas(Vector2::Scale(normalised, _windowSize));
}

void InputMapper::EmitPointer(PointerInput::Kind kind, int pointerId, Vector2 canvas, PointerButton button) {
    if (!onPointer) return;
    PointerInput input;
    input.kind = kind;
    input.pointerId = pointerId;
    input.position = canvas;
    input.button = button;
    onPointer(input);
}

void InputMapper::EmitText(TextInputEvent::Kind kind, std::string_view text, int cursor) {
    if (!onText) return;
    TextInputEvent event;
    event.kind = kind;
    event.text = std::string(text);
    event.compositionCursor = cursor;
    onText(event);
}

void InputMapper::MouseMoved(Vector2 windowPoint) {
    // Kept because MouseWheel and FocusLost receive no position of their own.
    _mouseCanvas = ToCanvas(windowPoint);
    EmitPointer(PointerInput::Kind::Move, kMousePointerId, _mouseCanvas);
}

void InputMapper::MouseButton(Vector2 windowPoint, PointerButton button, bool down) {
    _mouseCanvas = ToCanvas(windowPoint);
    bool& pressed = _mouseButtons[ButtonIndex(button)];
    // An up without its down (pressed before the window had focus) or a doubled down is noise.
    if (pressed == down) return;
    pressed = down;
    EmitPointer(down ? PointerInput::Kind::Down : PointerInput::Kind::Up, kMousePointerId, _mouseCanvas, button);
}

void InputMapper::MouseWheel(Vector2 steps) {
    // Calls onPointer directly because EmitPointer has no scroll parameter, hence its own check
    // for an unset callback.
    if (!onPointer || (steps.x == 0 && steps.y == 0)) return;
    PointerInput input;
    input.kind = PointerInput::Kind::Scroll;
    input.pointerId = kMousePointerId;
    input.position = _mouseCanvas;
    input.scrollDelta = steps * kWheelStep;
    onPointer(input);
}

// Returns the slot, which is also the pointer id sent out. A freed slot keeps its old platformId,
// so the active flag has to be tested too.
int InputMapper::FindFinger(std::int64_t platformId) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        if (_fingers[i].active && _fingers[i].platformId == platformId) return i;
    }
    return -1;
}

void InputMapper::FingerDown(std::int64_t finger, Vector2 normalised) {
    if (FindFinger(finger) >= 0) return;
    int slot = -1;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (_fingers[i].active) {
            // The scan does not stop at the first free slot, since an active finger may sit in a
            // later one and must still block this press.
            if (!_multiTouch) return;
        } else if (slot < 0) {
            slot = i;
        }
    }
    // With all ten slots taken the finger is ignored, and its later moves and release find no slot
    // either.
    if (slot < 0) return;
    _fingers[slot] = {true, finger, FingerToCanvas(normalised)};
    EmitPointer(PointerInput::Kind::Down, slot, _fingers[slot].lastCanvas);
}

void InputMapper::FingerMoved(std::int64_t finger, Vector2 normalised) {
    const int slot = FindFinger(finger);
    if (slot < 0) return;
    _fingers[slot].lastCanvas = FingerToCanvas(normalised);
    EmitPointer(PointerInput::Kind::Move, slot, _fingers[slot].lastCanvas);
}

void InputMapper::FingerUp(std::int64_t finger, Vector2 normalised) {
    const int slot = FindFinger(finger);
    if (slot < 0) return;
    _fingers[slot].active = false;
    EmitPointer(PointerInput::Kind::Up, slot, FingerToCanvas(normalised));
}

void InputMapper::Key(InputKey key, bool down, bool repeat) {
    const auto index = static_cast<std::size_t>(key);
    if (down) {
        if (!repeat) {
            // A repeat does not count as a press, so a key already held when its first event
            // arrives here reports nothing on release.
            _keyDown[index] = true;
            _keyUsedForText[index] = false;
        }
        if (!_textEditing || _composing) return;
        // Marked before the event goes out: a Submit or Cancel handler may switch editing off, and
        // then only this flag stops the release of the same key from becoming a device key.
        _keyUsedForText[index] = true;
        switch (key) {
            case InputKey::Escape: EmitText(TextInputEvent::Kind::Cancel); break;
            case InputKey::Enter: EmitText(TextInputEvent::Kind::Submit); break;
            case InputKey::Backspace: EmitText(TextInputEvent::Kind::Backspace); break;
            case InputKey::Delete: EmitText(TextInputEvent::Kind::Delete); break;
            case InputKey::Left: EmitText(TextInputEvent::Kind::Left); break;
            case InputKey::Right: EmitText(TextInputEvent::Kind::Right); break;
            case InputKey::Home: EmitText(TextInputEvent::Kind::Home); break;
            case InputKey::End: EmitText(TextInputEvent::Kind::End); break;
            // Digits reach the field as committed text.
            case InputKey::Digit1:
            case InputKey::Digit2:
            case InputKey::Digit3: break;
        }
        return;
    }
    // A release without its press (pressed before the window had focus) is not a key stroke.
    if (!_keyDown[index]) return;
    _keyDown[index] = false;
    // The editing test also covers a key pressed before editing began and released during it.
    if (_keyUsedForText[index] || _textEditing || !onDeviceKey) return;
    if (key == InputKey::Escape) onDeviceKey(DeviceKey::Back);
    else if (key == InputKey::Enter) onDeviceKey(DeviceKey::Enter);
    else if (key == InputKey::Digit1) onDeviceKey(DeviceKey::Number1);
    else if (key == InputKey::Digit2) onDeviceKey(DeviceKey::Number2);
    else if (key == InputKey::Digit3) onDeviceKey(DeviceKey::Number3);
}

void InputMapper::TextCommitted(std::string_view utf8) {
    // Committed text ends the composition even when it is empty or no field is being edited.
    _composing = false;
    if (!_textEditing || utf8.empty()) return;
    EmitText(TextInputEvent::Kind::Text, utf8);
}

void InputMapper::Composition(std::string_view utf8, int cursor) {
    if (!_textEditing) return;
    // Empty text clears the flag but is still sent, so the listener learns that the composition is
    // gone.
    _composing = !utf8.empty();
    EmitText(TextInputEvent::Kind::Composition, utf8, cursor);
}

void InputMapper::FocusLost() {
    for (int b = 0; b < static_cast<int>(_mouseButtons.size()); ++b) {
        if (!_mouseButtons[b]) continue;
        // Cleared before the Cancel goes out; the real release, if it arrives later, then matches
        // the stored state and MouseButton drops it.
        _mouseButtons[b] = false;
        EmitPointer(PointerInput::Kind::Cancel, kMousePointerId, _mouseCanvas, static_cast<PointerButton>(b));
    }
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!_fingers[i].active) continue;
        _fingers[i].active = false;
        EmitPointer(PointerInput::Kind::Cancel, i, _fingers[i].lastCanvas);
    }
    _keyDown.fill(false);
    _keyUsedForText.fill(false);
    _composing = false;
}

}  // namespace engine
