#pragma once
// DebugOutputTagCtrl: the output side of the debug console window — one pane (DebugOutput) and
// one tag button per output tag, the shown tag and its pane. A component on the window's output
// area; the "Default" pane and button are part of the window template, panes and buttons of other
// tags are made from the same templates when their first entry arrives.
//
// Output(tag, contents): dropped when the tag is switched off in Setting; a new tag gets a hidden
// pane (right after the default pane) and a button labelled with the tag; the contents go to
// the tag's pane, in order (moved out of the span); a tag that is not shown makes its button blink (alpha to 0.5 and back, 0.5 s
// each way, until the tag is shown). Tapping a tag button shows that tag; tapping the shown tag
// switches its pane between collapsed and full display. Disabling the component stops every
// blink. Panes take Setting's font size when made and on start.
//
// Template properties: "panes" path of the node holding the panes (default "Panes"), "tags" path
// of the node holding the tag buttons (default "Tags"), relative to this node ("../" steps up);
// below them the default pane and button
// are the children named "Default".

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"
#include "engine/tween/TweenHandle.h"

namespace Orvel {

class DebugOutput;

class DebugOutputTagCtrl : public engine::Component {
public:
    static constexpr std::string_view kDefaultTag = "Default";
    static constexpr const char* kPaneTemplate = "DebugConsole/OutputPane";
    static constexpr const char* kTagButtonTemplate = "DebugConsole/TagButton";

    void Output(std::string_view tag, std::span<std::string> contents);
    // Shows `tag` (or switches the collapse of the shown one), as a tap on its button does.
    void ShowTag(std::string_view tag);
    // Deletes the tag's pane and button (the default tag is kept); the default tag is shown when
    // it was the shown one. The tag comes back with its next entry when it is enabled.
    void DeleteTag(std::string_view tag);
    void SetFontSize(int size);

    const std::string& CurrentTag() const { return _currentTag; }
    DebugOutput* CurrentPane() const { return _currentPane.Get(); }
    DebugOutput* Pane(std::string_view tag) const;
    engine::Node* TagButton(std::string_view tag) const;
    bool IsBlinking(std::string_view tag) const;
    // The tags that have a pane, in the order they appeared.
    std::vector<std::string> Tags() const { return _order; }

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    struct TagEntry {
        engine::Weak<DebugOutput> pane;
        engine::Weak<engine::Node> button;
        engine::TweenHandle blink;
    };

    TagEntry* Find(std::string_view tag);
    const TagEntry* Find(std::string_view tag) const;
    TagEntry* Create(const std::string& tag);
    void BindButton(engine::Node& button, const std::string& tag);
    void StartBlink(TagEntry& entry);
    static void StopBlink(TagEntry& entry);

    std::string _panesPath = "Panes";
    std::string _tagsPath = "Tags";
    engine::Weak<engine::Node> _panes;
    engine::Weak<engine::Node> _tags;
    std::map<std::string, TagEntry, std::less<>> _entries;
    std::vector<std::string> _order;
    std::string _currentTag{kDefaultTag};
    engine::Weak<DebugOutput> _currentPane;
};

}  // namespace Orvel
