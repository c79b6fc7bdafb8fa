/*
 * Connects the panel's slider and toggles with the shared Setting object and the output panes.
 * Awake finds the widgets and adds the listeners, and OnEnable copies the stored values into the
 * widgets. User changes run the other way, first into Setting and then to the tag control. When a
 * widget is missing, the rest of the panel still works.
 */
#include "debug/DebugConsoleSetting.h"

#include <cmath>

#include "debug/DebugOutputTagCtrl.h"
#include "debug/Setting.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/common/LogMirror.h"
#include "framework/common/Logger.h"

namespace Orvel {
namespace {

struct TagToggle {
    const char* path;
    engine::LogLevel level;
};
// Awake and OnEnable both walk this table and derive the tag from the level, so a toggle's label,
// its stored flag and the pane it deletes share one name.
constexpr TagToggle kTagToggles[] = {
    {"Tags/Log", engine::LogLevel::Info},
    {"Tags/Warning", engine::LogLevel::Warning},
    {"Tags/Error", engine::LogLevel::Error},
};

// Returns null, after logging, when the node or the component on it is missing, so callers must
// check the result.
template <class T>
T* Widget(engine::Node& root, const char* path) {
    engine::Node* node = root.Find(path);
    T* widget = node ? node->GetComponent<T>() : nullptr;
    if (!widget) Logger::Error("调试控制台设置面板缺少控件: " + root.Path() + "/" + path);
    return widget;
}

}  // namespace

void DebugConsoleSetting::ReadProperties(engine::PropertyReader& reader) { reader.Read("tagCtrl", _tagCtrlPath); }

void DebugConsoleSetting::Awake() {
    engine::Node& root = GetNode();
    engine::Node* ctrl = engine::ResolveNodePath(root, _tagCtrlPath);
    _tagCtrl = ctrl ? ctrl->GetComponent<DebugOutputTagCtrl>() : nullptr;
    if (!_tagCtrl) Logger::Error("调试控制台设置面板找不到输出标签控制: " + _tagCtrlPath);
    _slider = Widget<engine::Slider>(root, "FontSize/Slider");
    _value = Widget<engine::Text>(root, "FontSize/Value");
    if (engine::Slider* slider = _slider.Get()) {
        slider->SetWholeNumbers(true);
        // The range is set before the listener is added, so a change of value it may cause is not
        // stored as the user's choice.
        slider->SetRange(static_cast<float>(Setting::kMinFontSize), static_cast<float>(Setting::kMaxFontSize));
        // Rounding guards against float error: 17.9999 becomes 18, where a plain cast would give
        // 17.
        slider->onValueChanged.AddListener([this](float value) { OnFontSizeChanged(static_cast<int>(std::lround(value))); });
    }
    for (const TagToggle& entry : kTagToggles) {
        engine::Toggle* toggle = Widget<engine::Toggle>(root, entry.path);
        if (!toggle) continue;
        const std::string tag = LogMirror::ChannelOf(entry.level);
        if (engine::Text* label = toggle->GetNode().GetComponentInChildren<engine::Text>(true)) label->SetText(tag);
        // The tag is captured by value because it is local to this pass of the loop and the
        // listener outlives it.
        toggle->onValueChanged.AddListener([this, tag](bool on) { OnTagToggled(tag, on); });
    }
    if (engine::Button* close = Widget<engine::Button>(root, "CloseButton"))
        close->onClick.AddListener([this] { GetNode().SetActive(false); });
}

void DebugConsoleSetting::OnEnable() {
    const Setting& setting = Setting::Ins();
    // Setting the value without notifying keeps the refresh from being written back as a user
    // change. The listener therefore does not run, and the number beside the slider is updated
    // separately.
    if (engine::Slider* slider = _slider.Get()) slider->SetValueWithoutNotify(static_cast<float>(setting.FontSize()));
    ShowFontSize(setting.FontSize());
    for (const TagToggle& entry : kTagToggles) {
        // Looked up without Widget, so a toggle that Awake has reported is not logged again at
        // each opening.
        engine::Node* node = GetNode().Find(entry.path);
        if (engine::Toggle* toggle = node ? node->GetComponent<engine::Toggle>() : nullptr)
            toggle->SetIsOnWithoutNotify(setting.IsEnabled(LogMirror::ChannelOf(entry.level)));
    }
}

void DebugConsoleSetting::OnFontSizeChanged(int size) {
    Setting::Ins().SetFontSize(size);
    // The size is read back so that the panes and the label show what Setting kept, even if that
    // differs from the request.
    const int stored = Setting::Ins().FontSize();
    if (DebugOutputTagCtrl* ctrl = _tagCtrl.Get()) ctrl->SetFontSize(stored);
    ShowFontSize(stored);
}

void DebugConsoleSetting::OnTagToggled(const std::string& tag, bool enabled) {
    Setting::Ins().SetEnabled(tag, enabled);
    if (!enabled) {
        if (DebugOutputTagCtrl* ctrl = _tagCtrl.Get()) ctrl->DeleteTag(tag);
    }
}

void DebugConsoleSetting::ShowFontSize(int size) {
    if (engine::Text* value = _value.Get()) value->SetText(std::to_string(size));
}

}  // namespace Orvel
