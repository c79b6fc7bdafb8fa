#pragma once
// DebugConsoleSetting: the settings panel of the debug console window — a font-size slider and
// one toggle for each of the engine's three log tags (plain log, warning, error). Each starts
// from Setting; moving the slider resizes every pane and saves; switching a toggle stores the
// flag and saves, and switching it off deletes that tag's pane and button.
//
// Template properties: "tagCtrl" path of the node with the DebugOutputTagCtrl (relative to this
// node, "../" steps up). Widgets by path: "FontSize/Slider" (Slider), "FontSize/Value" (Text, the size shown),
// "Tags/Log", "Tags/Warning", "Tags/Error" (Toggles), "CloseButton" (Button: hides the panel).

#include <string>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace Orvel {

class DebugOutputTagCtrl;

class DebugConsoleSetting : public engine::Component {
public:
    void OnFontSizeChanged(int size);
    void OnTagToggled(const std::string& tag, bool enabled);

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowFontSize(int size);

    std::string _tagCtrlPath;
    engine::Weak<DebugOutputTagCtrl> _tagCtrl;
    engine::Weak<engine::Slider> _slider;
    engine::Weak<engine::Text> _value;
};

}  // namespace Orvel
