#pragma once
// LongClickButton: a pressable control that tells a short press (onClick) from a long one
// (onLongClick when the press has lasted longClickTime, then onLongClickUp when the finger is
// lifted or leaves the control). A long press gives no click. Leaving the control before the time
// cancels the long press. Times are real time: pausing the game does not delay a long press.
//
// Used by the machine's cells, the item bar, the rule text's link buttons and the guide overlay
// (which rewires the events for a while). Screens replace the listeners when they bind them.
//
// Template properties: those of Selectable, and "longClickTime" number (seconds, default 0.3).

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

class LongClickButton : public engine::Selectable, public engine::IPointerClickHandler {
public:
    using ButtonClickedEvent = engine::UiEvent<>;

    LongClickButton();

    ButtonClickedEvent onClick;
    ButtonClickedEvent onLongClick;
    ButtonClickedEvent onLongClickUp;

    float LongClickTime() const { return longClickTime; }
    void SetLongClickTime(float seconds) { longClickTime = seconds; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    void ReadProperties(engine::PropertyReader& reader) override;

    // Press state, for the guide overlay and tests.
    bool IsLongClick() const { return _longClick; }
    bool IsLongPressPending() const;

    float longClickTime = 0.3f;

protected:
    void Update() override;

private:
    void ReleaseLongClick();

    // Real time at which the current press began; NaN when no long press is pending.
    double _time;
    bool _longClick = false;
    bool _longClickUp = false;
};
