#pragma once
// Slider: a value in [minValue, maxValue] shown by a fill and a handle (the HP bars, volume
// sliders). Pressing or dragging inside the slider's rectangle sets the value from the pointer
// (when interactable); onValueChanged(value) reports every change.
//
// The fill rectangle is stretched from the start edge to the value (its anchors are driven);
// the handle rectangle's anchors are set to the value's point. Set their other values (offsets)
// in the template.
//
// Template properties: those of Selectable, and "minValue", "maxValue", "value" numbers,
// "wholeNumbers" bool, "direction" "LeftToRight" | "RightToLeft" | "BottomToTop" | "TopToBottom",
// "fillRect", "handleRect" node paths relative to this node.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Sets the range; the value is clamped into it (notifying when it changes).
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);

    float Value() const { return _value; }
    // Clamped (and rounded with wholeNumbers); notifies when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    Node* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(Node* node);
    Node* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(Node* node);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    void ReadProperties(PropertyReader& reader) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Weak<Node> _fillRect;
    Weak<Node> _handleRect;
    std::string _fillPath;
    std::string _handlePath;
};

}  // namespace engine
