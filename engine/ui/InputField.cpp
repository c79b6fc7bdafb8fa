/*
 * Edits a string stored as UTF-8 while counting the caret in code points: an edit decodes the
 * string, changes the code points and encodes it back. Focus follows selection: a click asks the
 * event system to select the node, OnSelect starts editing, and text input is ignored while
 * unfocused. RefreshDisplay pushes the text plus any IME composition to the text component, and
 * LateUpdate places the caret from the resulting glyph layout. Node paths read by ReadProperties
 * become components in Awake.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Keeps the code points of `text` while the UTF-16 length stays within `limit` (0: no limit).
std::vector<char32_t> CutToLimit(std::vector<char32_t> text, int limit) {
    if (limit <= 0) return text;
    int units = 0;
    std::size_t keep = 0;
    for (; keep < text.size(); ++keep) {
        // A code point is kept whole or dropped: with limit 2, "a" plus an emoji counts 1, then 3,
        // so just "a" stays and no surrogate pair is split.
        units += Utf8::Utf16Units(text[keep]);
        if (units > limit) break;
    }
    text.resize(keep);
    return text;
}

int Utf16Of(const std::vector<char32_t>& text) {
    int units = 0;
    for (char32_t c : text) units += Utf8::Utf16Units(c);
    return units;
}

}  // namespace

void InputField::SetText(std::string_view text) {
    // The comparison uses the stored result, so input that is filtered or cut back to the current
    // text raises no event.
    const std::string before = _text;
    SetTextWithoutNotify(text);
    if (_text != before) onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    // Decoding copies the input before _text is assigned, which lets SetCharacterLimit pass _text
    // itself through here.
    std::vector<char32_t> chars = Utf8::Decode(text);
    if (_lineType == LineType::SingleLine) std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    chars = CutToLimit(std::move(chars), _characterLimit);
    _text = Utf8::Encode(chars);
    // A shorter text may leave the caret past its end; otherwise the caret keeps its index.
    _caret = std::clamp(_caret, 0, static_cast<int>(chars.size()));
    RefreshDisplay();
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(limit, 0);
    SetText(_text);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    // Rich text is off so that typed markup shows as plain characters.
    if (text) text->SetSupportRichText(false);
    EnsureCaret();
    RefreshDisplay();
}

void InputField::EnsureCaret() {
    Text* text = _textComponent.Get();
    Graphic* caret = _caretGraphic.Get();
    // A caret already under the current text component is reused. After the component changes, the
    // old caret node is destroyed and a new one made, because UpdateCaret positions it relative to
    // its parent's rectangle.
    if (!text || (caret && caret->GetNode().Parent() == &text->GetNode())) return;
    if (caret) Node::Destroy(caret->GetNode());
    Node& caretNode = Node::Create("Caret", &text->GetNode());
    Graphic& created = caretNode.AddComponent<Graphic>();
    // Keeps the caret from catching clicks meant for the field.
    created.raycastTarget = false;
    created.SetEnabled(false);
    _caretGraphic = &created;
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    RefreshDisplay();
}

void InputField::SetCaretPosition(int position) {
    _caret = std::clamp(position, 0, Utf8::Length(_text));
    // Restarting the blink makes the caret visible right after it moves.
    _blinkStart = Time::UnscaledTimeSinceStart();
}

void InputField::ActivateInputField() {
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(&GetNode());
}

// When the field is selected, clearing the selection leads to OnDeselect, which calls EndEdit. The
// direct call covers a focused field that is no longer selected or has no event system, so both
// routes finish editing through EndEdit.
void InputField::DeactivateInputField() {
    EventSystem* events = EventSystem::Current();
    if (events && events->Selected() == &GetNode()) {
        events->SetSelected(nullptr);
    } else if (_focused) {
        EndEdit();
    }
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnSelect() {
    // A field can be selected while it is not interactable; it then stays unfocused, and
    // OnDeselect raises no onEndEdit for it.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _focused = true;
    _composition.clear();
    SetCaretPosition(Utf8::Length(_text));
    RefreshDisplay();
}

void InputField::OnDeselect() {
    if (_focused) EndEdit();
}

// Focus and composition are reset before the event, so handlers see a field that has finished
// editing and shows just its committed text. The caret is hidden here rather than at the next
// LateUpdate.
void InputField::EndEdit() {
    _focused = false;
    _composition.clear();
    RefreshDisplay();
    if (Graphic* caret = _caretGraphic.Get()) caret->SetEnabled(false);
    onEndEdit.Invoke(_text);
}

void InputField::Insert(std::string_view utf8) {
    std::vector<char32_t> chars = Utf8::Decode(_text);
    std::vector<char32_t> added = Utf8::Decode(utf8);
    if (_lineType == LineType::SingleLine) std::erase_if(added, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    if (_characterLimit > 0) {
        const int room = _characterLimit - Utf16Of(chars);
        added = CutToLimit(std::move(added), std::max(room, 0));
    }
    if (added.empty()) return;
    const int caret = std::clamp(_caret, 0, static_cast<int>(chars.size()));
    chars.insert(chars.begin() + caret, added.begin(), added.end());
    _text = Utf8::Encode(chars);
    _caret = caret + static_cast<int>(added.size());
    ChangedByUser();
}

// Removes one code point, not one byte: with "abcd" and the caret at 3, "c" goes and the caret
// becomes 2. At position 0 nothing happens and no event is raised.
void InputField::EraseBefore() {
    std::vector<char32_t> chars = Utf8::Decode(_text);
    if (_caret <= 0 || chars.empty()) return;
    const int caret = std::min(_caret, static_cast<int>(chars.size()));
    chars.erase(chars.begin() + caret - 1);
    _text = Utf8::Encode(chars);
    _caret = caret - 1;
    ChangedByUser();
}

void InputField::EraseAfter() {
    std::vector<char32_t> chars = Utf8::Decode(_text);
    if (_caret >= static_cast<int>(chars.size())) return;
    // The caret keeps its index, since the following text moves up to it.
    chars.erase(chars.begin() + _caret);
    _text = Utf8::Encode(chars);
    ChangedByUser();
}

void InputField::ChangedByUser() {
    _blinkStart = Time::UnscaledTimeSinceStart();
    // The display is updated first, so onValueChanged handlers find the text component already
    // showing the new text.
    RefreshDisplay();
    onValueChanged.Invoke(_text);
}

void InputField::OnTextInput(const TextInputEvent& event) {
    if (!_focused || !IsInteractable()) return;
    const int length = Utf8::Length(_text);
    switch (event.kind) {
        case TextInputEvent::Kind::Text:
            _composition.clear();
            Insert(event.text);
            // Insert returns early when nothing is left to add; this refresh still takes the
            // cleared composition off the display.
            RefreshDisplay();
            break;
        case TextInputEvent::Kind::Composition:
            _composition = event.text;
            RefreshDisplay();
            break;
        case TextInputEvent::Kind::Backspace:
            // While a composition is open, Backspace and Delete leave the committed text alone.
            if (_composition.empty()) EraseBefore();
            break;
        case TextInputEvent::Kind::Delete:
            if (_composition.empty()) EraseAfter();
            break;
        case TextInputEvent::Kind::Left: SetCaretPosition(_caret - 1); break;
        case TextInputEvent::Kind::Right: SetCaretPosition(_caret + 1); break;
        case TextInputEvent::Kind::Home: SetCaretPosition(0); break;
        case TextInputEvent::Kind::End: SetCaretPosition(length); break;
        case TextInputEvent::Kind::Submit:
            if (_lineType == LineType::MultiLine) {
                Insert("\n");
            } else {
                DeactivateInputField();
            }
            break;
        case TextInputEvent::Kind::Cancel: DeactivateInputField(); break;
    }
}

void InputField::RefreshDisplay() {
    Text* text = _textComponent.Get();
    std::string shown = _text;
    // The composition goes into a copy, so GetText and the events never include it. The caret must
    // become a byte offset: in "né" caret 2 is byte 3.
    if (!_composition.empty()) shown.insert(Utf8::ByteOffset(shown, _caret), _composition);
    if (text) text->SetText(shown);
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(shown.empty());
}

void InputField::UpdateCaret() {
    Graphic* caret = _caretGraphic.Get();
    Text* text = _textComponent.Get();
    if (!caret || !text) return;
    if (!_focused) {
        caret->SetEnabled(false);
        return;
    }
    const double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0;
    // Visible for the first half of each period: a rate of 1.7 gives about 0.59 s, with the caret
    // on for 0.29 s. A rate of zero or less keeps it lit.
    const bool visible = period <= 0 || std::fmod(Time::UnscaledTimeSinceStart() - _blinkStart, period) < period / 2;
    caret->SetEnabled(visible);
    caret->SetColor(caretColor);

    // Where the caret stands: before the character at the caret (after the composition).
    const TextLayout& layout = text->Layout();
    // Matches the string built by RefreshDisplay: caret 2 with a three-character composition gives
    // index 5.
    const int index = _caret + Utf8::Length(_composition);
    const Rect rect = text->GetNode().Rect().Rect();
    const float lineHeight = static_cast<float>(layout.fontSize) * 1.2f;
    // Fallback for a layout without usable quads, such as empty text: the caret stands where the
    // alignment would start a line. With height 40 and font size 20 the line is 24 high, so
    // vertical index 0 puts its bottom 16 above the rectangle's, and index 2 puts it level.
    float x = rect.x + rect.width * static_cast<float>(HorizontalIndex(text->Alignment())) / 2;
    float bottom = rect.y + (rect.height - lineHeight) * (1 - static_cast<float>(VerticalIndex(text->Alignment())) / 2);
    float height = lineHeight;
    const TextGlyphQuad* at = nullptr;
    const TextGlyphQuad* before = nullptr;
    for (const TextGlyphQuad& quad : layout.quads) {
        if (quad.charIndex == index) at = &quad;
        if (quad.charIndex < index) before = &quad;
    }
    // Prefers the left edge of the glyph at the caret; at the end of the text there is none, so
    // the right edge of the preceding glyph serves.
    if (at || before) {
        const TextGlyphQuad& quad = at ? *at : *before;
        x = at ? quad.box.x : quad.box.xMax();
        bottom = quad.box.y;
        height = quad.box.height;
    }
    Node& caretNode = caret->GetNode();
    caretNode.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    caretNode.Rect().SetPivot({0.5f, 0.5f});
    caretNode.Rect().SetSizeDelta({caretWidth, height});
    // Anchors and pivot are centred, so the position is the caret's middle measured from the
    // parent rectangle's centre.
    caretNode.Rect().SetAnchoredPosition(Vector2{x, bottom + height / 2} - rect.center());
    // Just the selected field may report its caret as the text input location.
    if (EventSystem* events = EventSystem::Current(); events && events->Selected() == &GetNode()) {
        events->SetTextInputRect(caretNode.Rect().WorldRect());
    }
}

void InputField::Awake() {
    Selectable::Awake();
    Node& node = GetNode();
    // An empty path keeps a component assigned earlier through a setter; a path that does not
    // resolve clears it.
    if (!_textPath.empty()) {
        Node* found = ResolveNodePath(node, _textPath);
        _textComponent = found ? found->GetComponent<Text>() : nullptr;
    }
    if (!_placeholderPath.empty()) {
        Node* found = ResolveNodePath(node, _placeholderPath);
        _placeholder = found ? found->GetComponent<Graphic>() : nullptr;
    }
    if (Text* text = _textComponent.Get()) text->SetSupportRichText(false);
    EnsureCaret();
    RefreshDisplay();
}

void InputField::OnDisable() {
    // Ends editing on disable, so a focused field still raises onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::LateUpdate() { UpdateCaret(); }

void InputField::ReadProperties(PropertyReader& reader) {
    Selectable::ReadProperties(reader);
    std::string text;
    const bool hasText = reader.Read("text", text);
    if (reader.Read("characterLimit", _characterLimit) && _characterLimit < 0) reader.Fail("characterLimit", "an integer >= 0");
    std::string lineType;
    if (reader.Read("lineType", lineType)) {
        if (lineType == "SingleLine") {
            _lineType = LineType::SingleLine;
        } else if (lineType == "MultiLine") {
            _lineType = LineType::MultiLine;
        } else {
            reader.Fail("lineType", "\"SingleLine\" or \"MultiLine\"");
        }
    }
    reader.Read("textComponent", _textPath);
    reader.Read("placeholder", _placeholderPath);
    reader.Read("caretColor", caretColor);
    reader.Read("caretWidth", caretWidth);
    reader.Read("caretBlinkRate", caretBlinkRate);
    // Applied last because the line type and character limit read above decide what is kept of the
    // text. Components may not be resolved yet; Awake refreshes the display again.
    if (hasText) SetTextWithoutNotify(text);
}

}  // namespace engine
