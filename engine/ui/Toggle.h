#pragma once
// Toggle: an on/off control. A click flips isOn (unless a ToggleGroup forbids switching the last
// one off); the check-mark graphic is shown while on (its node with its children, unless it sits
// on the toggle's own node); onValueChanged(isOn) reports every change
// made by a click or by SetIsOn.
//
// In a ToggleGroup at most one toggle is on: switching one on switches the others off (they
// report false).
//
// Template properties: those of Selectable, and "isOn" bool, "graphic" path of the check-mark
// node relative to this one, "group" path of the node holding the ToggleGroup (e.g. "..").

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    // Changes the state and the check mark without notifying (and without asking the group).
    void SetIsOnWithoutNotify(bool on);

    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    // Flips the toggle as a click does (when active and interactable).
    void InternalToggle();

    void ReadProperties(PropertyReader& reader) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ApplyGraphic();

    bool _isOn = false;
    Weak<Graphic> _graphic;
    Weak<ToggleGroup> _group;
    std::string _graphicPath;
    std::string _groupPath;
};

}  // namespace engine
