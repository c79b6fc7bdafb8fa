#pragma once
// DebugButton: the floating button that opens and closes the debug console window. A tap
// toggles the sibling node named "Root" (the window) and ends the pulse. It can be dragged
// anywhere: it keeps the offset to the pointer it had at the press, and a press that moved is no
// tap. While it is shown and the window is closed, a new message makes it pulse (scale to 1.3
// and back, 0.5 s each way) until the window is opened.

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/EventHandlers.h"

namespace Orvel {

class DebugButton : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerClickHandler {
public:
    static constexpr const char* kWindowName = "Root";

    // Opens the window when it is closed and closes it when it is open.
    void Toggle();
    // A message arrived: pulse when the button is shown and the window closed.
    void SignalNewMessage();
    // Back to scale 1, no pulse.
    void StopPulse();
    bool IsPulsing() const { return _pulse.IsActive(); }

    engine::Node* Window() const;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    engine::Vector2 _offset;
    bool _moved = false;
    engine::TweenHandle _pulse;
};

}  // namespace Orvel
