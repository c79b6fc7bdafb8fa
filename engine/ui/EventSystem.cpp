/*
 * Turns queued pointer and text input into calls on the handler interfaces of scene nodes. Process
 * drains the queue once per PointerEvents phase. Each pointer event is raycast against the
 * graphics, updates the hover chain and then goes to the press, move, release or scroll step,
 * while text goes straight to the selected node. Per-pointer state carries the press and drag
 * receivers from one event to the next. Handlers may change the scene or this state, so receivers
 * are read again from their handles between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// Presses closer together than this count as one multi-click.
constexpr double kMultiClickSeconds = 0.3;

template <class H>
bool HasHandler(const Node& node) {
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component& component = node.ComponentAt(i);
        if (dynamic_cast<H*>(&component) && component.IsActiveAndEnabled() && !component.IsDestroyed()) return true;
    }
    return false;
}

// The first node from `start` up whose components handle H.
template <class H>
Node* FindHandlerNode(Node* start) {
    // Nodes that are inactive or lack a live handler are passed over, so a hit on a plain label
    // reaches the control around it.
    for (Node* node = start; node; node = node->Parent()) {
        if (!node->IsDestroyed() && node->ActiveInHierarchy() && HasHandler<H>(*node)) return node;
    }
    return nullptr;
}

// Calls `call` on every live H component of `node`, in component order (re-checked after each
// call: a handler may add, disable or destroy components).
template <class H, class F>
bool Execute(Node* node, F&& call) {
    if (!node || node->IsDestroyed()) return false;
    bool any = false;
    for (int i = 0; i < node->ComponentCount(); ++i) {
        Component& component = node->ComponentAt(i);
        auto* handler = dynamic_cast<H*>(&component);
        if (!handler || !component.IsActiveAndEnabled() || component.IsDestroyed()) continue;
        any = true;
        call(*handler);
    }
    return any;
}

// Returns the node found, which lets HandleDown remember who took the press.
template <class H, class F>
Node* ExecuteHierarchy(Node* start, F&& call) {
    Node* node = FindHandlerNode<H>(start);
    if (node) Execute<H>(node, call);
    return node;
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : _runtime(runtime) {
    _system = _runtime.AddSystem(FramePhase::PointerEvents, [this] { Process(); });
}

// The registered callback captures this, so it must not outlive the object.
EventSystem::~EventSystem() { _runtime.RemoveSystem(_system); }

EventSystem* EventSystem::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Attachment<EventSystem>() : nullptr;
}

void EventSystem::QueuePointer(const PointerInput& input) {
    QueuedEvent event;
    event.pointer = input;
    _queue.push_back(std::move(event));
}

void EventSystem::QueueText(const TextInputEvent& input) {
    QueuedEvent event;
    event.isText = true;
    event.text = input;
    _queue.push_back(std::move(event));
}

void EventSystem::Process() {
    _processing.clear();
    // Handlers may queue more input while this batch runs. It lands in the emptied _queue and
    // waits for the next Process call, so the loop below iterates over a list that does not grow.
    std::swap(_processing, _queue);
    for (const QueuedEvent& event : _processing) {
        if (event.isText) {
            ProcessText(event.text);
        } else {
            ProcessPointer(event.pointer);
        }
    }
    _processing.clear();
}

void EventSystem::SetInputEnabled(bool enabled) {
    if (enabled == _inputEnabled) return;
    // The flag changes before the presses are cancelled, so a handler that calls this again with
    // the same value returns at once.
    _inputEnabled = enabled;
    if (!enabled) CancelAllPresses();
}

void EventSystem::CancelAllPresses() {
    for (size_t i = 0; i < _pointers.size(); ++i) {
        PointerEventData& data = _pointers[i].data;
        // No hit node and no click allowed: the receivers still get their up and end-drag calls,
        // so no control stays stuck in its pressed state.
        if (data.isPressed) HandleRelease(data, nullptr, false);
    }
}

// Creates the state on first use, so callers that must not create one ask Pointer first.
EventSystem::PointerState& EventSystem::PointerData(int pointerId) {
    for (PointerState& state : _pointers) {
        if (state.data.pointerId == pointerId) return state;
    }
    PointerState& state = _pointers.emplace_back();
    state.data.pointerId = pointerId;
    return state;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    for (const PointerState& state : _pointers) {
        if (state.data.pointerId == pointerId) return &state.data;
    }
    return nullptr;
}

void EventSystem::ForgetPointer(int pointerId) {
    std::erase_if(_pointers, [pointerId](const PointerState& state) { return state.data.pointerId == pointerId; });
}

void EventSystem::ProcessPointer(const PointerInput& input) {
    if (!_inputEnabled) return;
    _lastPosition = input.position;
    const bool touch = input.pointerId != kMousePointerId;
    // A touch that is not down has no state; ignore its stray moves and releases.
    if (touch && input.kind != PointerInput::Kind::Down && !Pointer(input.pointerId)) return;

    PointerState& state = PointerData(input.pointerId);
    PointerEventData& data = state.data;
    // The first event of a pointer has no earlier position to compare with, so its delta is zero
    // rather than the distance from the origin. Later, going from x 100 to x 130 gives 30.
    data.delta = state.moved ? input.position - data.position : Vector2{0, 0};
    data.position = input.position;
    data.scrollDelta = input.scrollDelta;
    data.used = false;
    state.moved = true;
    Node* hit = Raycast(input.position);
    data.pointerCurrentRaycast = hit;
    const int pointerId = input.pointerId;

    switch (input.kind) {
        case PointerInput::Kind::Down:
            // A second Down during a press is ignored, so the first press keeps its button and its
            // receivers.
            if (data.isPressed) break;
            data.button = input.button;
            UpdateHover(state, hit);
            HandleDown(data, hit);
            break;
        case PointerInput::Kind::Move:
            UpdateHover(state, hit);
            HandleMove(data);
            break;
        case PointerInput::Kind::Up:
        case PointerInput::Kind::Cancel: {
            UpdateHover(state, hit);
            // A release can arrive at a new position without a Move before it. Treating it as a
            // move first gives a drag its final position, and lets a jump past the threshold
            // become a drag instead of a click.
            if (data.isPressed && data.IsPointerMoving()) HandleMove(data);
            // Takes the hit from the stored handle, since the hover and move handlers above have
            // run since the raycast. Only Up may click; Cancel just ends the press.
            if (data.isPressed) HandleRelease(data, data.pointerCurrentRaycast.Get(), input.kind == PointerInput::Kind::Up);
            if (touch) {
                // The finger is gone: it leaves whatever it was over.
                UpdateHover(PointerData(pointerId), nullptr);
                // Erasing the entry ends the life of state and data, so this comes after their
                // last use and after the exit calls.
                ForgetPointer(pointerId);
            }
            break;
        }
        case PointerInput::Kind::Scroll:
            UpdateHover(state, hit);
            ExecuteHierarchy<IScrollHandler>(hit, [&data](IScrollHandler& h) { h.OnScroll(data); });
            break;
    }
}

void EventSystem::HandleDown(PointerEventData& data, Node* hit) {
    data.isPressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.pressPosition = data.position;
    // A press starts without movement, whatever hover motion led up to it.
    data.delta = {0, 0};
    data.rawPointerPress = hit;

    // Pressing outside the selected control ends its selection.
    if (Node* selected = _selected.Get(); selected && !(hit && hit->IsChildOf(*selected))) SetSelected(nullptr);

    Node* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler in the chain, the click handler becomes the press receiver. Without
    // this a control that handles only clicks would never match in HandleRelease.
    if (!press) press = FindHandlerNode<IPointerClickHandler>(hit);
    const double now = Time::UnscaledTimeSinceStart();
    if (press && press == data.pointerPress.Get() && now - data.clickTime < kMultiClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = press;

    // The drag receiver is looked up separately from the press receiver and may be another node:
    // pressing a button inside a scrolling list records both, and the distance moved decides which
    // one gets its way.
    Node* drag = FindHandlerNode<IDragHandler>(hit);
    data.pointerDrag = drag;
    if (drag) Execute<IInitializePotentialDragHandler>(drag, [&data](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::HandleMove(PointerEventData& data) {
    if (!data.isPressed) return;
    Node* drag = data.pointerDrag.Get();
    if (!drag || drag->IsDestroyed()) return;
    if (!data.dragging) {
        // Measured from the press position, not from the last event, so slow movement adds up.
        // Reaching the threshold exactly is enough: with a threshold of 10, an offset of (6, 8)
        // starts the drag.
        if ((data.position - data.pressPosition).Length() < dragThreshold) return;
        data.dragging = true;
        // Cleared for the rest of the press, so moving back to the start does not bring the click
        // back.
        data.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The press of another control under the drag ends here (it will not click).
        Node* press = data.pointerPress.Get();
        // A node that is both press and drag receiver keeps its press and gets its up call at
        // release instead.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress.Reset();
        }
    }
    // Read again because the begin-drag and up handlers may have destroyed the node. The move that
    // starts a drag falls through to here, so OnBeginDrag is followed by an OnDrag for the same
    // position.
    drag = data.pointerDrag.Get();
    if (drag && data.dragging) Execute<IDragHandler>(drag, [&data](IDragHandler& h) { h.OnDrag(data); });
}

// Ends a press in a fixed order: up, then click, then end of drag. The flags and receivers are
// cleared last, so the handlers still see the press they belong to.
void EventSystem::HandleRelease(PointerEventData& data, Node* hit, bool allowClick) {
    Node* press = data.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    press = data.pointerPress.Get();
    // Compares handler nodes, not hit nodes: pressing a button's label and releasing on its icon
    // still clicks, as both lead up to the same button.
    if (allowClick && press && data.eligibleForClick && FindHandlerNode<IPointerClickHandler>(hit) == press) {
        Execute<IPointerClickHandler>(press, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    Node* drag = data.pointerDrag.Get();
    if (data.dragging && drag) Execute<IEndDragHandler>(drag, [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.isPressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    data.rawPointerPress.Reset();
}

// Sends exits and enters only for the part of the ancestor chain that changed. Going from A > B >
// C to A > B > D, C gets an exit and D an enter, while B and A hear nothing.
void EventSystem::UpdateHover(PointerState& state, Node* hit) {
    PointerEventData& data = state.data;
    // A null hit also equals the handle of a hovered node that was destroyed. The second test lets
    // that case through, so the surviving ancestors in the chain still get their exit.
    if (hit == data.pointerEnter.Get() && !(hit == nullptr && !state.hovered.empty())) return;
    _chainScratch.clear();
    for (Node* node = hit; node; node = node->Parent()) _chainScratch.push_back(node);
    // The deepest node the old and the new chain share.
    Node* common = nullptr;
    // The chain runs from the hit node upwards, so the first match is the deepest one.
    for (Node* node : _chainScratch) {
        const bool shared = std::any_of(state.hovered.begin(), state.hovered.end(), [node](const Weak<Node>& h) { return h.Get() == node; });
        if (shared) {
            common = node;
            break;
        }
    }
    // Copy first: handlers may move the pointer state (a new pointer) or change hover again.
    const std::vector<Weak<Node>> left = state.hovered;
    const std::vector<Node*> entered = _chainScratch;
    // The new chain is stored before any handler runs, so a nested hover update compares against
    // the new state and does not repeat these calls.
    state.hovered.clear();
    for (Node* node : entered) state.hovered.emplace_back(node);
    data.pointerEnter = hit;
    for (const Weak<Node>& weak : left) {
        Node* node = weak.Get();
        // The null test matters when nothing is shared: common is then null too, and a destroyed
        // entry would otherwise end the loop before the remaining nodes got their exit.
        if (node && node == common) break;
        if (node) Execute<IPointerExitHandler>(node, [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (Node* node : entered) {
        if (node == common) break;
        Execute<IPointerEnterHandler>(node, [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::ProcessText(const TextInputEvent& input) {
    Node* selected = _selected.Get();
    if (!selected) return;
    // Text is not passed up to ancestors; the selected node must handle it itself.
    Execute<ITextInputHandler>(selected, [&input](ITextInputHandler& h) { h.OnTextInput(input); });
}

void EventSystem::RaycastAll(Vector2 canvasPoint, std::vector<RaycastHit>& out) const {
    out.clear();
    GraphicDrawOrder::Collect(_runtime, _drawScratch);
    // Walks the draw list backwards so that what is drawn last, on top, comes first in out.
    for (auto it = _drawScratch.rbegin(); it != _drawScratch.rend(); ++it) {
        Graphic& graphic = *it->graphic;
        if (!graphic.raycastTarget) continue;
        Node& node = graphic.GetNode();
        if (!CanvasGroup::BlocksRaycastsOf(node)) continue;
        // A graphic cut off by a mask cannot be hit outside the visible part, even where its own
        // rectangle continues.
        if (const std::optional<Rect> clip = ClipRectOf(node); clip && !clip->Contains(canvasPoint)) continue;
        if (!graphic.ContainsWorldPoint(canvasPoint)) continue;
        out.push_back({&graphic, &node, it->sortingOrder});
    }
}

Node* EventSystem::Raycast(Vector2 canvasPoint) const {
    RaycastAll(canvasPoint, _hitScratch);
    return _hitScratch.empty() ? nullptr : _hitScratch.front().node;
}

// Answers from the pointer's last processed event, without a new raycast. An unknown pointer, such
// as a lifted touch, gives false.
bool EventSystem::IsPointerOverUi(int pointerId) const {
    const PointerEventData* data = Pointer(pointerId);
    if (!data) return false;
    return data->pointerCurrentRaycast.Get() != nullptr;
}

void EventSystem::SetSelected(Node* node) {
    Node* old = _selected.Get();
    if (old == node) return;
    // Stored before the handlers run, so an OnDeselect that asks for the selection sees the new
    // one. The text rectangle belonged to the old node and is dropped before OnSelect can lead to
    // a new one.
    _selected = node;
    _textInputRect.reset();
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // If OnDeselect selected something else, node is no longer current and must not be told that
    // it is.
    if (node && _selected.Get() == node) Execute<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
}

// A node can stay selected while it is inactive, so its state is checked at each query.
bool EventSystem::WantsTextInput() const {
    Node* selected = _selected.Get();
    return selected && !selected->IsDestroyed() && selected->ActiveInHierarchy() && HasHandler<ITextInputHandler>(*selected);
}

std::optional<Rect> EventSystem::TextInputRect() const { return WantsTextInput() ? _textInputRect : std::nullopt; }

}  // namespace engine
