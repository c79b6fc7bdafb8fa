/*
 * Separates short presses from long ones with a start time and two flags. Pointer down starts the
 * clock, Update fires the long press once the time has passed, and pointer up or exit stops the
 * clock and reports the end of a long press. The flags outlive the release, so a click arriving
 * after it can still be told apart.
 */
#include "widgets/LongClickButton.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace {

constexpr double kNoPress = std::numeric_limits<double>::quiet_NaN();

}  // namespace

LongClickButton::LongClickButton() : _time(kNoPress) {}

bool LongClickButton::IsLongPressPending() const { return !std::isnan(_time); }

void LongClickButton::OnPointerDown(engine::PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    _time = engine::Time::UnscaledTimeSinceStart();
    _longClick = false;
    _longClickUp = false;
}

void LongClickButton::Update() {
    // The comparison is strict: with 0.5 seconds and a press at 10.0, the first update later than
    // 10.5 fires.
    Selectable::Update();
    // NaN compares false: nothing is pending.
    if (!(longClickTime < engine::Time::UnscaledTimeSinceStart() - _time)) return;
    // Cleared before the check below, so a press is used up even when the control cannot react.
    _time = kNoPress;
    if (IsActiveAndEnabled() && IsInteractable()) {
        onLongClick.Invoke();
        _longClick = true;
    }
}

void LongClickButton::ReleaseLongClick() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _time = kNoPress;
    // Exit and up can both follow one press; _longClickUp lets only the first invoke the event.
    if (_longClick && !_longClickUp) {
        onLongClickUp.Invoke();
        _longClickUp = true;
    }
}

void LongClickButton::OnPointerUp(engine::PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    ReleaseLongClick();
}

void LongClickButton::OnPointerExit(engine::PointerEventData& eventData) {
    Selectable::OnPointerExit(eventData);
    ReleaseLongClick();
}

void LongClickButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerButton::Left) return;
    if (IsActiveAndEnabled() && IsInteractable() && !_longClick) onClick.Invoke();
}

void LongClickButton::ReadProperties(engine::PropertyReader& reader) {
    Selectable::ReadProperties(reader);
    reader.Read("longClickTime", longClickTime);
}
