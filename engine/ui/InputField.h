#pragma once
// InputField: a one-line (or multi-line) text the player types into — the leaderboard name.
// A click selects it (EventSystem::SetSelected): it starts editing, the platform's text input
// (and IME) is turned on, a blinking caret is drawn, and typed text (TextInputEvent) is inserted
// at the caret. The IME's uncommitted composition is shown at the caret until it is committed or
// replaced. Enter (Submit), Escape (Cancel) or a press elsewhere ends editing.
//
// Characters are counted in UTF-16 units, as the rest of the system counts them: characterLimit
// (0 = none) caps the length; text beyond it is not inserted. With lineType SingleLine, line
// breaks in typed or pasted text are dropped.
//
// Notifications: onValueChanged(text) after every change while editing or through SetText;
// onEndEdit(text) when editing ends. SetTextWithoutNotify changes it silently.
//
// It shows its text through textComponent (a Text, usually a child) and shows placeholder (any
// Graphic) while the text is empty and no composition is shown. The caret is a child node
// "Caret" with a Graphic that the field creates under the text component's node.
//
// Template properties: those of Selectable, and "text" string, "characterLimit" integer,
// "lineType" "SingleLine" | "MultiLine", "textComponent", "placeholder" node paths,
// "caretColor" Color, "caretWidth" number, "caretBlinkRate" number (blinks per second).

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    enum class LineType { SingleLine, MultiLine };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    // Cut to characterLimit; notifies onValueChanged when it changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    LineType GetLineType() const { return _lineType; }
    void SetLineType(LineType type) { _lineType = type; }

    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    float caretWidth = 3;
    float caretBlinkRate = 1.7f;

    bool IsFocused() const { return _focused; }
    // Start / stop editing as a click / a press elsewhere does.
    void ActivateInputField();
    void DeactivateInputField();
    // Caret position in characters (code points) from the start of the text.
    int CaretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    // The IME composition shown at the caret (empty when none).
    const std::string& Composition() const { return _composition; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const TextInputEvent& event) override;

    void ReadProperties(PropertyReader& reader) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Insert(std::string_view utf8);
    void EraseBefore();
    void EraseAfter();
    void EndEdit();
    void ChangedByUser();
    void RefreshDisplay();
    void UpdateCaret();
    // The caret node under the text component (made on first need).
    void EnsureCaret();

    std::string _text;
    std::string _composition;
    int _caret = 0;
    int _characterLimit = 0;
    LineType _lineType = LineType::SingleLine;
    bool _focused = false;
    double _blinkStart = 0;
    Weak<Text> _textComponent;
    Weak<Graphic> _placeholder;
    Weak<Graphic> _caretGraphic;
    std::string _textPath;
    std::string _placeholderPath;
};

}  // namespace engine
