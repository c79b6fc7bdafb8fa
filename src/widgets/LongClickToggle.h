#pragma once
// LongClickToggle: a toggle that also reports a long press (onLongClick after longClickTime of
// real time) and its release (onLongClickUp when lifted or left). Its click keeps the toggle's
// meaning (switching), except after a long press, which does not switch it. The offered runes of
// the rune selection dialog use it: tap to choose, hold to read the details.
//
// Template properties: those of Toggle, and "longClickTime" number (seconds, default 0.3).

#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"

class LongClickToggle : public engine::Toggle {
public:
    using ButtonClickedEvent = engine::UiEvent<>;

    LongClickToggle();

    ButtonClickedEvent onLongClick;
    ButtonClickedEvent onLongClickUp;
    float longClickTime = 0.3f;

    float LongClickTime() const { return longClickTime; }
    void SetLongClickTime(float seconds) { longClickTime = seconds; }
    bool IsLongClick() const { return _longClick; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    void ReadProperties(engine::PropertyReader& reader) override;

protected:
    void Update() override;

private:
    void ReleaseLongClick();

    double _time;
    bool _longClick = false;
    bool _longClickUp = false;
};
