#pragma once
// The pointer input the platform backend feeds to the EventSystem, and the per-pointer state the
// event system hands to the handlers of controls.
//
// ---- Input (backend → EventSystem::QueuePointer) ---------------------------------------------
// Positions are in canvas space (CanvasScaler::ScreenToCanvas of the window position: reference
// pixels, origin bottom-left, y up). The mouse is pointer kMousePointerId; touch fingers use
// their own ids (>= 0). A touch pointer exists only between its Down and Up (or Cancel); the
// mouse pointer always exists and hovers.
//
// ---- PointerEventData (EventSystem → handlers) -----------------------------------------------
// One per pointer, reused from event to event. Handlers read it and may call Use(); they must not
// keep references to it beyond the call.

#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace engine {

class Node;

inline constexpr int kMousePointerId = -1;

enum class PointerButton { Left, Right, Middle };

struct PointerInput {
    enum class Kind {
        Down,    // a button pressed / a finger touched
        Move,    // the pointer moved (with or without a button held)
        Up,      // released
        Cancel,  // the platform took the pointer away (focus lost): like Up without a click
        Scroll,  // the wheel turned: scrollDelta in wheel steps, y > 0 away from the user (scrolls up)
    };
    Kind kind = Kind::Move;
    int pointerId = kMousePointerId;
    Vector2 position;
    PointerButton button = PointerButton::Left;
    Vector2 scrollDelta;
};

class PointerEventData {
public:
    int pointerId = kMousePointerId;
    PointerButton button = PointerButton::Left;
    // Where the pointer is now, and how far it moved since the previous event (canvas space).
    Vector2 position;
    Vector2 delta;
    // Where the current press began.
    Vector2 pressPosition;
    Vector2 scrollDelta;

    // The node that received the press (a pointer-down or, failing that, a click handler).
    Weak<Node> pointerPress;
    // The topmost hit node of the current press, whether it handled it or not.
    Weak<Node> rawPointerPress;
    // The node that receives the drag events of the current press.
    Weak<Node> pointerDrag;
    // The topmost node the pointer is over (the entered node).
    Weak<Node> pointerEnter;
    // The topmost node hit by the current event's raycast.
    Weak<Node> pointerCurrentRaycast;

    bool isPressed = false;
    bool dragging = false;
    // Still a click: cleared when a drag begins or the press is cancelled.
    bool eligibleForClick = false;
    // Consecutive clicks within a short time (a double click counts 2).
    int clickCount = 0;
    double clickTime = 0;

    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
