/*
 * Adds long-press events to a toggle, with the same clock and flags as LongClickButton but its own
 * copy of the logic. A click reaches the base toggle only when the press was not a long one, so
 * holding the control does not act as a click.
 */
#include "widgets/LongClickToggle.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace {

constexpr double kNoPress = std::numeric_limits<double>::quiet_NaN();

}  // namespace

LongClickToggle::LongClickToggle() : _time(kNoPress) {}

void LongClickToggle::OnPointerDown(engine::PointerEventData& eventData) {
    Toggle::OnPointerDown(eventData);
    _time = engine::Time::UnscaledTimeSinceStart();
    _longClick = false;
    _longClickUp = false;
}

void LongClickToggle::Update() {
    Toggle::Update();
    // With no press pending _time is NaN, the comparison is false and the function returns here.
    if (!(longClickTime < engine::Time::UnscaledTimeSinceStart() - _time)) return;
    _time = kNoPress;
    if (IsActiveAndEnabled() && IsInteractable()) {
        onLongClick.Invoke();
        // Set after the listeners run, so they still see the flag as false.
        _longClick = true;
    }
}

void LongClickToggle::ReleaseLongClick() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Ends a press that was still too short, so Update can no longer fire it.
    _time = kNoPress;
    if (_longClick && !_longClickUp) {
        onLongClickUp.Invoke();
        _longClickUp = true;
    }
}

void LongClickToggle::OnPointerUp(engine::PointerEventData& eventData) {
    Toggle::OnPointerUp(eventData);
    ReleaseLongClick();
}

void LongClickToggle::OnPointerExit(engine::PointerEventData& eventData) {
    Toggle::OnPointerExit(eventData);
    ReleaseLongClick();
}

void LongClickToggle::OnPointerClick(engine::PointerEventData& eventData) {
    if (!_longClick) Toggle::OnPointerClick(eventData);
}

void LongClickToggle::ReadProperties(engine::PropertyReader& reader) {
    Toggle::ReadProperties(reader);
    reader.Read("longClickTime", longClickTime);
}
