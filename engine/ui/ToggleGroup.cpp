/*
 * Keeps a list of weak references to toggles and enforces that one being switched on puts the rest
 * off. Toggles add and remove themselves as they are enabled and disabled, and call NotifyToggleOn
 * after setting their own state. The queries skip references whose toggle is gone; registering and
 * unregistering prune them.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> toggles;
    for (const Weak<Toggle>& weak : _toggles) {
        if (Toggle* toggle = weak.Get()) toggles.push_back(toggle);
    }
    return toggles;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : Toggles()) {
        if (toggle->IsOn() && toggle->IsActiveAndEnabled()) on.push_back(toggle);
    }
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Weak<Toggle>& weak : _toggles) {
        Toggle* toggle = weak.Get();
        if (toggle && toggle->IsOn() && toggle->IsActiveAndEnabled()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Without this override, Toggle::Set would refuse to switch off the last active toggle. The
    // previous value is restored once all are off.
    const bool allow = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* toggle : Toggles()) toggle->Set(false, sendCallback);
    allowSwitchOff = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Toggles() returns a separate list, so a listener that makes a toggle join or leave does not
    // disturb this loop.
    for (Toggle* other : Toggles()) {
        if (other == &toggle || !other->IsOn()) continue;
        // Switched off directly: the group's no-switch-off rule is about the group, not this.
        other->_isOn = false;
        other->ApplyGraphic();
        if (sendCallback) other->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [](const Weak<Toggle>& weak) { return !weak; });
    // Registering twice keeps the first position. A toggle disabled and enabled again was removed
    // in between, so it rejoins at the end.
    if (std::none_of(_toggles.begin(), _toggles.end(), [&toggle](const Weak<Toggle>& weak) { return weak.Get() == &toggle; })) {
        _toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&toggle](const Weak<Toggle>& weak) { return !weak || weak.Get() == &toggle; });
}

void ToggleGroup::Start() {
    // AnyTogglesOn counts only active, enabled toggles, so one that is on but inactive does not
    // prevent the default choice.
    if (allowSwitchOff || AnyTogglesOn()) return;
    for (Toggle* toggle : Toggles()) {
        if (toggle->IsActiveAndEnabled()) {
            // Goes through SetIsOn, so listeners hear of the default choice.
            toggle->SetIsOn(true);
            return;
        }
    }
}

void ToggleGroup::ReadProperties(PropertyReader& reader) { reader.Read("allowSwitchOff", allowSwitchOff); }

}  // namespace engine
