#pragma once
// ToggleGroup: makes its toggles exclusive — switching one on switches the others off. With
// allowSwitchOff false (the default) a click cannot switch the last one off, and at its Start a
// group whose toggles are all off switches its first toggle on.
//
// Template properties: "allowSwitchOff" bool. Toggles name the group's node by their "group" path.

#include <vector>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The toggles of the group that are on, in joining order (active and enabled ones only).
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    bool AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }
    // Every toggle of the group, in joining order.
    std::vector<Toggle*> Toggles() const;
    // Switches every toggle off (notifying them), whatever allowSwitchOff says.
    void SetAllTogglesOff(bool sendCallback = true);

    // Called by Toggle; `toggle` was just switched on: switch the others off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

    void ReadProperties(PropertyReader& reader);

protected:
    void Start() override;

private:
    std::vector<Weak<Toggle>> _toggles;
};

}  // namespace engine
