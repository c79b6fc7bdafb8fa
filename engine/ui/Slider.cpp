/*
 * Keeps a number within a range and maps it both ways between pointer position and layout. Pointer
 * input becomes a fraction of the track, then a value, and passes through Set, which clamps,
 * stores, redraws and notifies. UpdateVisuals goes the other way, turning the value into anchors
 * for the fill and handle. Press state and tint are left to Selectable, whose overridden methods
 * are called first.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/NodePath.h"

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    Set(_value, true);
    // Needed even when Set returns early: an unchanged 5 sits at 0.5 in 0 to 10 but at 0.25 in 0
    // to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    if (!std::isfinite(value)) value = _minValue;
    // The ends are sorted because minValue may be the larger one, and std::clamp requires low not
    // to exceed high.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    if (_wholeNumbers) value = std::round(value);
    return value;
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    value = ClampValue(value);
    // Compared after clamping, so pushing further past an end neither redraws nor notifies.
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    // Invoked last, so listeners find the value and the visuals already updated.
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    // Avoids dividing by zero. A descending range works below: 2.5 in 10 to 0 gives -7.5 / -10 =
    // 0.75.
    if (_maxValue == _minValue) return 0;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(_minValue + (_maxValue - _minValue) * normalized); }

void Slider::SetFillRect(Node* node) {
    _fillRect = node;
    UpdateVisuals();
}

void Slider::SetHandleRect(Node* node) {
    _handleRect = node;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float t = NormalizedValue();
    if (Node* fill = _fillRect.Get()) {
        Vector2 min{0, 0};
        Vector2 max{1, 1};
        // The fill grows from the start edge: at t = 0.3 it spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        if (reversed) {
            (axis == 0 ? min.x : min.y) = 1 - t;
        } else {
            (axis == 0 ? max.x : max.y) = t;
        }
        fill->Rect().SetAnchors(min, max);
    }
    if (Node* handle = _handleRect.Get()) {
        Vector2 min{0, 0};
        Vector2 max{1, 1};
        // Both anchors meet at this point along the slider's axis, while across it they stay at 0
        // and 1.
        const float at = reversed ? 1 - t : t;
        (axis == 0 ? min.x : min.y) = at;
        (axis == 0 ? max.x : max.y) = at;
        handle->Rect().SetAnchors(min, max);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    // The track is the fill's parent (the "Fill Area"), or the slider itself.
    Node* track = &GetNode();
    // The fill itself cannot serve as the track, since its anchors move with the value being set.
    if (Node* fill = _fillRect.Get(); fill && fill->Parent()) track = fill->Parent();
    Vector2 local;
    if (!track->Rect().InverseTransformPoint(eventData.position, local)) return;
    const Rect rect = track->Rect().Rect();
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const float length = vertical ? rect.height : rect.width;
    if (length <= 0) return;
    // With rect.x = -50 and width 200, a local x of 0 gives 0.25, or 0.75 once reversed. Clamping
    // holds the value at an end when a drag leaves the track.
    float t = std::clamp(vertical ? (local.y - rect.y) / length : (local.x - rect.x) / length, 0.0f, 1.0f);
    if (reversed) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // Runs before the checks so that the press state is recorded even if the value may not change.
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(eventData);
}

void Slider::Awake() {
    Selectable::Awake();
    if (!_fillPath.empty()) _fillRect = ResolveNodePath(GetNode(), _fillPath);
    if (!_handlePath.empty()) _handleRect = ResolveNodePath(GetNode(), _handlePath);
    // Brings the raw value from ReadProperties into range once all settings are known, without
    // notifying.
    _value = ClampValue(_value);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::ReadProperties(PropertyReader& reader) {
    Selectable::ReadProperties(reader);
    reader.Read("minValue", _minValue);
    reader.Read("maxValue", _maxValue);
    // Stored unclamped here, as wholeNumbers is read only afterwards.
    reader.Read("value", _value);
    reader.Read("wholeNumbers", _wholeNumbers);
    std::string text;
    if (reader.Read("direction", text)) {
        if (text == "LeftToRight") {
            _direction = Direction::LeftToRight;
        } else if (text == "RightToLeft") {
            _direction = Direction::RightToLeft;
        } else if (text == "BottomToTop") {
            _direction = Direction::BottomToTop;
        } else if (text == "TopToBottom") {
            _direction = Direction::TopToBottom;
        } else {
            reader.Fail("direction", "\"LeftToRight\", \"RightToLeft\", \"BottomToTop\" or \"TopToBottom\"");
        }
    }
    reader.Read("fillRect", _fillPath);
    reader.Read("handleRect", _handlePath);
}

}  // namespace engine
