#pragma once
// Selectable: the base of the controls a player presses (Button, Toggle, Slider, InputField).
// It tracks whether the pointer is over it and pressing it, and shows that on its target graphic
// with a colour tint (Graphic::SetTint, faded over colors.fadeDuration of real time).
//
// ---- Interactable ----------------------------------------------------------------------------
// IsInteractable() = its own interactable flag and every CanvasGroup above allowing interaction.
// A non-interactable control shows colors.disabledColor and its subclasses ignore presses.
//
// ---- Pointer hooks ---------------------------------------------------------------------------
// OnPointerDown / Up / Enter / Exit are virtual; subclasses that override them call these base
// versions first (they keep the press state and the tint right).
//
// ---- Template properties ---------------------------------------------------------------------
//   "interactable" bool; "transition" "None" | "ColorTint";
//   "targetGraphic" path of the node whose Graphic is tinted, relative to this node ("" or absent:
//   the graphic on this node; "Background" a child; "../X" a sibling);
//   "normalColor", "highlightedColor", "pressedColor", "disabledColor" Colors;
//   "colorMultiplier", "fadeDuration" numbers

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Own flag and the CanvasGroups above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    virtual void ReadProperties(PropertyReader& reader);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Applies the tint for the current state; `instant` skips the fade.
    void RefreshTransition(bool instant);

private:
    Color TargetTint() const;

    bool _interactable = true;
    Weak<Graphic> _targetGraphic;
    std::string _targetGraphicPath;
    bool _targetGraphicPathSet = false;
    bool _pointerInside = false;
    bool _pointerDown = false;
    // Fade in progress from _fadeFrom to _fadeTo.
    Color _fadeFrom;
    Color _fadeTo{1, 1, 1, 1};
    float _fadeElapsed = 0;
    float _fadeLength = 0;
    bool _lastInteractable = true;
};

}  // namespace engine
