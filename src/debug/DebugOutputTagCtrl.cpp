/*
 * Routes console output to a pane per tag and tracks which pane is visible. Awake registers the
 * default pane and button, and Create refuses to make other tags without them. Output finds or
 * creates the tag's entry, fills its pane and starts a blink on the button of a hidden tag; a tap
 * leads through the listener to ShowTag, which swaps the panes and ends the blink. _entries and
 * _order must list the same tags, and _currentTag and _currentPane change together.
 */
#include "debug/DebugOutputTagCtrl.h"

#include <algorithm>

#include "debug/DebugOutput.h"
#include "debug/Setting.h"
#include "engine/scene/Templates.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"
#include "framework/common/Logger.h"

namespace Orvel {
namespace {

constexpr float kBlinkAlpha = 0.5f;
constexpr float kBlinkSeconds = 0.5f;

engine::Graphic* Picture(engine::Node& button) { return button.GetComponent<engine::Graphic>(); }

}  // namespace

void DebugOutputTagCtrl::ReadProperties(engine::PropertyReader& reader) {
    reader.Read("panes", _panesPath);
    reader.Read("tags", _tagsPath);
}

void DebugOutputTagCtrl::Awake() {
    _panes = engine::ResolveNodePath(GetNode(), _panesPath);
    _tags = engine::ResolveNodePath(GetNode(), _tagsPath);
    engine::Node* pane = _panes ? _panes->Find(kDefaultTag) : nullptr;
    engine::Node* button = _tags ? _tags->Find(kDefaultTag) : nullptr;
    TagEntry entry;
    entry.pane = pane ? pane->GetComponent<DebugOutput>() : nullptr;
    entry.button = button;
    if (!entry.pane || !button) {
        Logger::Error("调试控制台缺少默认输出面板或标签按钮: " + GetNode().Path());
        // With nothing registered, Find and Create both return null, so later output is discarded
        // without touching a pane.
        return;
    }
    BindButton(*button, std::string(kDefaultTag));
    _entries.emplace(std::string(kDefaultTag), entry);
    _order.emplace_back(kDefaultTag);
    _currentPane = entry.pane;
}

// A pane ignores SetFontSize until its own Awake has found the text node, so the size is applied
// in Start rather than in Awake.
void DebugOutputTagCtrl::Start() { SetFontSize(Setting::Ins().FontSize()); }

void DebugOutputTagCtrl::OnDisable() {
    for (auto& [tag, entry] : _entries) StopBlink(entry);
}

void DebugOutputTagCtrl::Output(std::string_view tag, std::span<std::string> contents) {
    // Tested before Create, so neither a switched-off tag nor an empty batch produces a pane and
    // button.
    if (contents.empty() || !Setting::Ins().IsEnabled(tag)) return;
    TagEntry* entry = Find(tag);
    if (!entry) entry = Create(std::string(tag));
    if (!entry) return;
    if (DebugOutput* pane = entry->pane.Get()) {
        // The strings are moved from, so the caller must not rely on their contents afterwards.
        for (std::string& content : contents) pane->Output(std::move(content));
    }
    if (tag != _currentTag) StartBlink(*entry);
}

void DebugOutputTagCtrl::ShowTag(std::string_view tag) {
    TagEntry* entry = Find(tag);
    if (!entry) return;
    DebugOutput* pane = entry->pane.Get();
    if (tag == _currentTag) {
        // A second tap on the shown tag lands here and toggles its display mode instead of
        // switching panes.
        if (pane) pane->SetCollapse(!pane->Collapse());
        return;
    }
    if (DebugOutput* shown = _currentPane.Get()) shown->GetNode().SetActive(false);
    // The newly shown pane has been collecting lines in its buffer while hidden; its next refresh
    // puts them on screen.
    if (pane) pane->GetNode().SetActive(true);
    StopBlink(*entry);
    _currentTag = std::string(tag);
    _currentPane = pane;
}

void DebugOutputTagCtrl::DeleteTag(std::string_view tag) {
    if (tag == kDefaultTag) return;
    TagEntry* entry = Find(tag);
    if (!entry) return;
    // Switching away first keeps _currentPane off the pane about to be destroyed. The shown tag is
    // not the default at this point, so the call switches panes and does not toggle the collapse.
    if (tag == _currentTag) ShowTag(kDefaultTag);
    // The endless tween is ended while its button still exists.
    StopBlink(*entry);
    if (DebugOutput* pane = entry->pane.Get()) engine::Node::Destroy(pane->GetNode());
    if (engine::Node* button = entry->button.Get()) engine::Node::Destroy(*button);
    // Erased last, because `entry` points into the map and is used until here.
    _entries.erase(_entries.find(tag));
    std::erase(_order, std::string(tag));
}

void DebugOutputTagCtrl::SetFontSize(int size) {
    for (auto& [tag, entry] : _entries) {
        if (DebugOutput* pane = entry.pane.Get()) pane->SetFontSize(size);
    }
}

DebugOutput* DebugOutputTagCtrl::Pane(std::string_view tag) const {
    const TagEntry* entry = Find(tag);
    return entry ? entry->pane.Get() : nullptr;
}

engine::Node* DebugOutputTagCtrl::TagButton(std::string_view tag) const {
    const TagEntry* entry = Find(tag);
    return entry ? entry->button.Get() : nullptr;
}

bool DebugOutputTagCtrl::IsBlinking(std::string_view tag) const {
    const TagEntry* entry = Find(tag);
    return entry && entry->blink.IsActive();
}

DebugOutputTagCtrl::TagEntry* DebugOutputTagCtrl::Find(std::string_view tag) {
    // The map's std::less<> comparator accepts a string_view, so a lookup builds no temporary
    // string.
    const auto found = _entries.find(tag);
    return found != _entries.end() ? &found->second : nullptr;
}

const DebugOutputTagCtrl::TagEntry* DebugOutputTagCtrl::Find(std::string_view tag) const {
    const auto found = _entries.find(tag);
    return found != _entries.end() ? &found->second : nullptr;
}

DebugOutputTagCtrl::TagEntry* DebugOutputTagCtrl::Create(const std::string& tag) {
    const TagEntry* defaults = Find(kDefaultTag);
    engine::Node* panes = _panes.Get();
    engine::Node* tags = _tags.Get();
    if (!defaults || !panes || !tags) return nullptr;
    std::string error;
    engine::Node* paneNode = engine::Templates::Instantiate(kPaneTemplate, panes, &error);
    // The button is attempted only after the pane succeeded, so a pane failure's message is not
    // overwritten.
    engine::Node* button = paneNode ? engine::Templates::Instantiate(kTagButtonTemplate, tags, &error) : nullptr;
    DebugOutput* pane = paneNode ? paneNode->GetComponent<DebugOutput>() : nullptr;
    if (!pane || !button) {
        Logger::Error("调试控制台无法创建标签" + tag + ": " + error);
        // Either half may exist without the other; destroying what was made leaves no orphan, and
        // the next output for the tag tries again.
        if (paneNode) engine::Node::Destroy(*paneNode);
        if (button) engine::Node::Destroy(*button);
        return nullptr;
    }
    paneNode->SetName(tag);
    // The newest pane goes directly after the default one. With Default at 0, tag A gets 1; when B
    // then takes 1, A moves to 2.
    if (DebugOutput* defaultPane = defaults->pane.Get()) paneNode->SetSiblingIndex(defaultPane->GetNode().SiblingIndex() + 1);
    pane->Clear();
    pane->SetFontSize(Setting::Ins().FontSize());
    // Hidden until ShowTag activates it, so a new tag never covers the shown pane.
    paneNode->SetActive(false);
    button->SetName(tag);
    if (engine::Text* label = button->GetComponentInChildren<engine::Text>(true)) label->SetText(tag);
    BindButton(*button, tag);
    TagEntry entry;
    entry.pane = pane;
    entry.button = button;
    _order.push_back(tag);
    // Map nodes do not move when others are inserted, so the returned pointer stays valid until
    // the tag is deleted.
    return &_entries.emplace(tag, entry).first->second;
}

void DebugOutputTagCtrl::BindButton(engine::Node& button, const std::string& tag) {
    engine::Button* control = button.GetComponent<engine::Button>();
    if (!control) {
        Logger::Error("调试控制台标签按钮缺少Button组件: " + button.Path());
        return;
    }
    // A tap must call ShowTag once: with two listeners the first would show the tag and the second
    // would immediately toggle its collapse.
    control->onClick.RemoveAllListeners();
    // The tag is captured by value because the reference passed in does not outlive the call that
    // binds the button.
    control->onClick.AddListener([this, tag] { ShowTag(tag); });
}

void DebugOutputTagCtrl::StartBlink(TagEntry& entry) {
    // Without a tween engine the button stays still: a failed tween logs, and the mirrored log
    // entry would come back here next frame.
    if (entry.blink.IsActive() || !engine::TweenManager::Current()) return;
    engine::Node* button = entry.button.Get();
    engine::Graphic* picture = button ? Picture(*button) : nullptr;
    if (!picture) return;
    // Loops without end, so StopBlink has to kill it. Half a second down and half a second back
    // make one blink per second.
    entry.blink = engine::DOFade(*picture, kBlinkAlpha, kBlinkSeconds)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetUpdate(true);
}

void DebugOutputTagCtrl::StopBlink(TagEntry& entry) {
    entry.blink.Kill();
    entry.blink = {};
    engine::Node* button = entry.button.Get();
    // A tween can be stopped halfway, for example at alpha 0.7, so full opacity is restored
    // explicitly. Buttons that never blinked pass through here as well.
    if (engine::Graphic* picture = button ? Picture(*button) : nullptr) picture->SetAlpha(1);
}

}  // namespace Orvel
