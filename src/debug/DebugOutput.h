#pragma once
// DebugOutput: one output pane of the debug console, the lines of one tag. A component on the
// pane's root (template "DebugConsole/OutputPane": a scroll view whose content is the text).
// The lines and the text they make are kept by a DebugOutputBuffer (limits, collapsing, the
// 16000-character cut); the text component is updated once a frame, in LateUpdate, and only
// while the pane is shown, so output to a pane costs no text layout until it is drawn.
//
// Template properties: "lines" integer (most lines kept, default 40), "collapse" bool (default
// true), "content" path of the Text node (default "Viewport/Content").

#include <string>
#include <string_view>

#include "debug/DebugOutputBuffer.h"
#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

namespace engine {
class Text;
}

namespace Orvel {

class DebugOutput : public engine::Component {
public:
    void Output(std::string line);
    bool Collapse() const { return _lineList.Collapse(); }
    void SetCollapse(bool collapse) { _lineList.SetCollapse(collapse); }
    void Clear() { _lineList.Clear(); }
    void SetFontSize(int size);

    const DebugOutputBuffer& Lines() const { return _lineList; }
    engine::Text* Content() const { return _content.Get(); }
    // Puts the current text on the text component now (LateUpdate does it every frame).
    void Refresh();

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    int _lines = DebugOutputBuffer::kDefaultLines;
    bool _collapse = true;
    std::string _contentPath = "Viewport/Content";
    engine::Weak<engine::Text> _content;
    DebugOutputBuffer _lineList;
    // The buffer revision on screen; a new pane starts out of date.
    std::uint64_t _shownRevision = ~std::uint64_t{0};
};

}  // namespace Orvel
