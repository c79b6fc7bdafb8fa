/*
 * Keeps an on/off state in step with its check mark, its group and its listeners. A click runs
 * through InternalToggle and SetIsOn into Set, where the group is consulted before the graphic and
 * listeners are updated. Awake turns the template's paths into references; the toggle then belongs
 * to its group's list only while enabled. ToggleGroup, a friend, also writes the state directly
 * when another toggle takes over.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/NodePath.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    // Stored before the group is asked, because AnyTogglesOn reads this same flag and must see the
    // new state.
    _isOn = on;
    ToggleGroup* group = _group.Get();
    if (group && IsActiveAndEnabled()) {
        if (_isOn) {
            // The others go off, and report it, before this toggle reports on.
            group->NotifyToggleOn(*this, notify);
        } else if (!group->allowSwitchOff && !group->AnyTogglesOn()) {
            // The group may not end up with none on: this one stays on.
            _isOn = true;
            ApplyGraphic();
            // Returns without notifying, since the state ends as it began.
            return;
        }
    }
    ApplyGraphic();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ApplyGraphic() {
    Graphic* graphic = _graphic.Get();
    if (!graphic) return;
    // A check mark on its own node shows or hides with everything drawn under it (a switch's
    // knob sits on its track); one on the toggle's own node can only be switched itself.
    if (&graphic->GetNode() != &GetNode()) graphic->GetNode().SetActive(_isOn);
    else graphic->SetEnabled(_isOn);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _graphic = graphic;
    ApplyGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get(); old && old != group) old->UnregisterToggle(*this);
    _group = group;
    // An inactive toggle only stores the reference; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (_isOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    InternalToggle();
}

void Toggle::InternalToggle() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    // An empty path leaves a graphic set from code in place, while a path that resolves to nothing
    // clears it.
    if (!_graphicPath.empty()) {
        Node* node = ResolveNodePath(GetNode(), _graphicPath);
        _graphic = node ? node->GetComponent<Graphic>() : nullptr;
    }
    if (!_groupPath.empty()) {
        Node* node = ResolveNodePath(GetNode(), _groupPath);
        _group = node ? node->GetComponent<ToggleGroup>() : nullptr;
    }
    ApplyGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = _group.Get()) {
        group->RegisterToggle(*this);
        // A toggle enabled while on takes over: the toggles already on in the group go off and
        // report it.
        if (_isOn) group->NotifyToggleOn(*this);
    }
    ApplyGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(*this);
}

void Toggle::ReadProperties(PropertyReader& reader) {
    Selectable::ReadProperties(reader);
    // Written straight to the field, so loading neither notifies nor consults the group. The two
    // paths have no effect until Awake resolves them.
    reader.Read("isOn", _isOn);
    reader.Read("graphic", _graphicPath);
    reader.Read("group", _groupPath);
}

}  // namespace engine
