/*
 * Collects lines in a buffer as they arrive and writes the built text to a Text node when Refresh
 * finds a new revision, so a burst of lines between two refreshes costs one text build.
 */
#include "debug/DebugOutput.h"

#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"
#include "framework/common/Logger.h"

namespace Orvel {

void DebugOutput::ReadProperties(engine::PropertyReader& reader) {
    reader.Read("lines", _lines);
    reader.Read("collapse", _collapse);
    reader.Read("content", _contentPath);
}

void DebugOutput::Awake() {
    // The property values reach the buffer here, so ReadProperties has to run before Awake to have
    // an effect.
    _lineList.SetMaxLines(_lines);
    _lineList.SetCollapse(_collapse);
    engine::Node* node = engine::ResolveNodePath(GetNode(), _contentPath);
    _content = node ? node->GetComponent<engine::Text>() : nullptr;
    if (!_content) Logger::Error("调试控制台输出面板缺少文本: " + GetNode().Path() + "/" + _contentPath);
}

void DebugOutput::Output(std::string line) { _lineList.Output(std::move(line)); }

void DebugOutput::SetFontSize(int size) {
    if (engine::Text* text = _content.Get()) text->SetFontSize(size);
}

void DebugOutput::LateUpdate() { Refresh(); }

void DebugOutput::Refresh() {
    // The shown revision starts at the largest 64-bit value, so the first refresh writes the text
    // even for an untouched buffer.
    if (_shownRevision == _lineList.Revision()) return;
    _shownRevision = _lineList.Revision();
    if (engine::Text* text = _content.Get()) text->SetText(_lineList.BuildText());
}

}  // namespace Orvel
