#pragma once
// EventSystem: routes pointer and text input to the UI. One per Runtime (a Runtime attachment,
// EventSystem::Current()); it processes what the backend queued in FramePhase::PointerEvents.
//
// ---- Feeding it (backend) --------------------------------------------------------------------
// QueuePointer / QueueText during FramePhase::Input (or any time before PointerEvents): the
// events of a frame are processed in order in that frame's PointerEvents phase. Tests may call
// Process() directly.
//
// ---- Raycasting ------------------------------------------------------------------------------
// A point hits a graphic when the graphic is a raycast target, active and enabled, under an
// enabled canvas, not inside a CanvasGroup that stops blocking raycasts, inside every RectMask
// above it, and contains the point (rotation and scale included). Hits are ordered top first:
// the reverse of GraphicDrawOrder (top canvas first, then the last-drawn graphic first).
//
// ---- Delivery (see EventHandlers.h for the interfaces) ---------------------------------------
//   Down   enter/exit update; pointer-down to the first handler up from the topmost hit (that node
//          becomes the press; without a down handler the first click handler up from the hit);
//          the first drag handler up from the hit becomes the drag receiver and gets
//          InitializePotentialDrag.
//   Move   enter/exit update (a pointer leaving a pressed control sends it exit); while pressed,
//          once the pointer is more than dragThreshold from the press position: BeginDrag to
//          the drag receiver, then Drag on every move. The drag stays with that receiver
//          wherever the pointer goes. Once a drag has begun the press no longer clicks; when the
//          drag receiver is another node than the press (a list under a button), the press gets
//          its pointer-up at that moment.
//   Up     pointer-up to the press; click when the first click handler up from the current hit
//          is the press and no drag happened; EndDrag to the receiver if dragging. A touch
//          pointer then leaves (exit to what it was over).
//   Cancel like Up without the click.
//   Scroll to the first scroll handler up from the hit.
// Handlers may destroy, hide or reparent anything; the system re-checks its weak handles after
// every call. While disabled (SetInputEnabled(false)) queued pointer events are dropped and
// presses in progress are cancelled.
//
// ---- Selection and text ----------------------------------------------------------------------
// The selected node (an input field being edited) gets ISelectHandler / IDeselectHandler and the
// queued text events. A press outside it deselects it.

#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Weak.h"
#include "engine/ui/GraphicDrawOrder.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/TextInput.h"

namespace engine {

class Graphic;
class Node;

struct RaycastHit {
    Graphic* graphic = nullptr;
    Node* node = nullptr;
    int sortingOrder = 0;
};

class EventSystem : public RuntimeAttachment {
public:
    explicit EventSystem(Runtime& runtime);
    ~EventSystem() override;

    // The event system of the current Runtime (created on first use); null without a Runtime.
    static EventSystem* Current();

    // ---- Input -----------------------------------------------------------------------------
    void QueuePointer(const PointerInput& input);
    void QueueText(const TextInputEvent& input);
    // Processes everything queued so far, in order (runs by itself in PointerEvents).
    void Process();

    // Movement (canvas units) from the press position after which a press becomes a drag.
    float dragThreshold = 10;

    // Off: pointer input is ignored and presses in progress are cancelled (no clicks).
    void SetInputEnabled(bool enabled);
    bool InputEnabled() const { return _inputEnabled; }

    // ---- Queries ---------------------------------------------------------------------------
    // Every graphic hit at `canvasPoint`, topmost first. `out` is cleared first.
    void RaycastAll(Vector2 canvasPoint, std::vector<RaycastHit>& out) const;
    // The topmost hit node, or null.
    Node* Raycast(Vector2 canvasPoint) const;
    // The last known position of the pointer (the mouse, or the touch that moved last).
    Vector2 PointerPosition() const { return _lastPosition; }
    // Whether the pointer is over a raycast target now (a touch: while it is down).
    bool IsPointerOverUi(int pointerId = kMousePointerId) const;
    // The state of a pointer, or null when it has none (a touch that is not down).
    const PointerEventData* Pointer(int pointerId) const;

    // ---- Selection -------------------------------------------------------------------------
    Node* Selected() const { return _selected.Get(); }
    // Deselects the previous node (IDeselectHandler), then selects `node` (ISelectHandler).
    void SetSelected(Node* node);

    // Text input wanted: a selected node handles text. Where its caret box is, in canvas space.
    bool WantsTextInput() const;
    std::optional<Rect> TextInputRect() const;
    // Set by the selected text control while it edits (the caret's box).
    void SetTextInputRect(std::optional<Rect> rect) { _textInputRect = rect; }

private:
    struct QueuedEvent {
        bool isText = false;
        PointerInput pointer;
        TextInputEvent text;
    };
    struct PointerState {
        PointerEventData data;
        // The entered node and its ancestors, child first (exit goes to these).
        std::vector<Weak<Node>> hovered;
        bool moved = false;
    };

    PointerState& PointerData(int pointerId);
    void ProcessPointer(const PointerInput& input);
    void ProcessText(const TextInputEvent& input);
    void HandleDown(PointerEventData& data, Node* hit);
    void HandleMove(PointerEventData& data);
    void HandleRelease(PointerEventData& data, Node* hit, bool allowClick);
    void UpdateHover(PointerState& state, Node* hit);
    void CancelAllPresses();
    void ForgetPointer(int pointerId);

    Runtime& _runtime;
    int _system = 0;
    std::vector<QueuedEvent> _queue;
    std::vector<QueuedEvent> _processing;
    std::vector<PointerState> _pointers;
    std::vector<Node*> _chainScratch;
    mutable std::vector<DrawnGraphic> _drawScratch;
    mutable std::vector<RaycastHit> _hitScratch;
    Weak<Node> _selected;
    std::optional<Rect> _textInputRect;
    Vector2 _lastPosition;
    bool _inputEnabled = true;
};

}  // namespace engine
