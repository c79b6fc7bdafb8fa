#pragma once
// The handler interfaces the EventSystem delivers to. A component implements the ones it needs:
//
//     class Knob : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler { ... };
//
// Delivery: an event goes to the first node, starting at the hit node and walking up its
// ancestors, that has an active, enabled component implementing the interface; every such
// component on that node gets it, in component order. Enter and exit go to every node the
// pointer entered or left (the hit node and its ancestors, up to the first one shared with the
// previous hit). Handlers run in FramePhase::PointerEvents.

#include "engine/ui/PointerEvent.h"

namespace engine {

struct TextInputEvent;

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Sent to the node that received the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Released over the node that received the press, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// At the press, to the drag receiver, before any drag event (a slider or scroll view stops its
// own motion here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

// The pointer moved further than EventSystem::dragThreshold from the press position.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

// Keyboard focus (EventSystem::SetSelected): an input field starts and stops editing.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Text typed while the node is selected (see TextInput.h).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const TextInputEvent& event) = 0;
};

}  // namespace engine
