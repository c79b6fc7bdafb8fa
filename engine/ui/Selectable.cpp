/*
 * Turns pointer events and the interactable state into a tint on the target graphic. The pointer
 * hooks and SetInteractable change a flag and call RefreshTransition, which derives the target
 * colour from the flags and either applies it at once or records a fade. Update advances that fade
 * and also picks up interactability changes made elsewhere. Awake finds the graphic that OnEnable
 * then tints.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodePath.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    RefreshTransition(false);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::InteractableOf(GetNode()); }

// The graphic being replaced goes back to white, otherwise it would keep the last state's tint.
void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = _targetGraphic.Get(); old && old != graphic) old->SetTint(Color::White());
    _targetGraphic = graphic;
    RefreshTransition(true);
}

// The order of the tests sets the priority. A press dragged off the control shows Normal, and
// Pressed again if the pointer returns before release, because _pointerDown outlives the exit.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TargetTint() const {
    Color color = colors.normalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal: color = colors.normalColor; break;
        case SelectionState::Highlighted: color = colors.highlightedColor; break;
        case SelectionState::Pressed: color = colors.pressedColor; break;
        case SelectionState::Disabled: color = colors.disabledColor; break;
    }
    // Each channel, alpha included, is capped at 1: with a multiplier of 1.2, 0.78 becomes 0.936
    // and 0.96 becomes 1.
    const float m = colors.colorMultiplier;
    return {std::min(color.r * m, 1.0f), std::min(color.g * m, 1.0f), std::min(color.b * m, 1.0f), std::min(color.a * m, 1.0f)};
}

void Selectable::RefreshTransition(bool instant) {
    // Recorded before the early returns, so Update does not refresh again for the same change when
    // there is no graphic.
    _lastInteractable = IsInteractable();
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic) return;
    if (transition != Transition::ColorTint) {
        graphic->SetTint(Color::White());
        return;
    }
    const Color target = TargetTint();
    if (instant || colors.fadeDuration <= 0 || !IsActiveAndEnabled()) {
        _fadeLength = 0;
        _fadeTo = target;
        graphic->SetTint(target);
        return;
    }
    // A fade already heading for this colour goes on; restarting it on every refresh would delay
    // its end.
    if (target == _fadeTo && _fadeLength > 0) return;
    // Starting from the tint shown now lets a fade interrupted halfway turn without a jump.
    _fadeFrom = graphic->Tint();
    _fadeTo = target;
    _fadeElapsed = 0;
    _fadeLength = colors.fadeDuration;
}

void Selectable::Awake() {
    // A configured path wins over a graphic assigned earlier, and one that resolves to no node
    // leaves no target.
    if (_targetGraphicPathSet) {
        Node* node = ResolveNodePath(GetNode(), _targetGraphicPath);
        _targetGraphic = node ? node->GetComponent<Graphic>() : nullptr;
    } else if (!_targetGraphic) {
        _targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() { RefreshTransition(true); }

// The flags are cleared before TargetTint runs, so the control is left in its Normal or Disabled
// colour and does not come back pressed.
void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
    _fadeLength = 0;
    if (Graphic* graphic = _targetGraphic.Get(); graphic && transition == Transition::ColorTint) graphic->SetTint(TargetTint());
}

void Selectable::Update() {
    // A CanvasGroup above may have changed what the control allows.
    if (IsInteractable() != _lastInteractable) RefreshTransition(false);
    if (_fadeLength <= 0) return;
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic) {
        _fadeLength = 0;
        return;
    }
    _fadeElapsed += Time::UnscaledDeltaTime();
    // _fadeLength is above zero here; 0.05 s into a 0.1 s fade gives t = 0.5.
    const float t = std::min(_fadeElapsed / _fadeLength, 1.0f);
    graphic->SetTint(Color::Lerp(_fadeFrom, _fadeTo, t));
    if (t >= 1) _fadeLength = 0;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    _pointerDown = true;
    RefreshTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Releasing another button must not end a left press.
    if (eventData.button != PointerButton::Left) return;
    _pointerDown = false;
    RefreshTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    _pointerInside = true;
    RefreshTransition(false);
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    _pointerInside = false;
    RefreshTransition(false);
}

// Only stores values: the path is resolved in Awake and the colours show at the next refresh.
void Selectable::ReadProperties(PropertyReader& reader) {
    reader.Read("interactable", _interactable);
    std::string text;
    if (reader.Read("transition", text)) {
        if (text == "None") {
            transition = Transition::None;
        } else if (text == "ColorTint") {
            transition = Transition::ColorTint;
        } else {
            reader.Fail("transition", "\"None\" or \"ColorTint\"");
        }
    }
    if (reader.Read("targetGraphic", _targetGraphicPath)) _targetGraphicPathSet = true;
    reader.Read("normalColor", colors.normalColor);
    reader.Read("highlightedColor", colors.highlightedColor);
    reader.Read("pressedColor", colors.pressedColor);
    reader.Read("disabledColor", colors.disabledColor);
    reader.Read("colorMultiplier", colors.colorMultiplier);
    reader.Read("fadeDuration", colors.fadeDuration);
}

}  // namespace engine
