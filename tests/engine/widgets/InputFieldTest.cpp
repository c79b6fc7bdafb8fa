// Input fields: focus by click, typed text and IME composition, the caret, the character limit in
// UTF-16 units, and the end of editing.

#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/widgets/UiTestSupport.h"

namespace engine {
namespace {

// Edits a single-line input field through the event system and checks its value, the displayed
// text and its notifications. SetUp builds a field with a text and a placeholder and logs both
// callbacks. Type feeds one keyboard or IME event at a time, and the events have an effect only
// after a tap has given the field focus.
class InputFieldTest : public testing::UiTest {
protected:
    void SetUp() override {
        Node& node = Box("Input", {0, 0, 600, 100});
        Node& textNode = Place("Text", node, {0, 0, 600, 100});
        text = &textNode.AddComponent<Text>();
        Node& placeholderNode = Place("Placeholder", node, {0, 0, 600, 100});
        placeholder = &placeholderNode.AddComponent<Text>();
        field = &node.AddComponent<InputField>();
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](const std::string& s) { changed.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    // Queues one event and processes it at once, so tests need no frame between keystrokes. The
    // text parameter hides the member of the same name.
    void Type(TextInputEvent::Kind kind, std::string text = {}) {
        TextInputEvent event;
        event.kind = kind;
        event.text = std::move(text);
        Events().QueueText(event);
        Events().Process();
    }
    Text* text = nullptr;
    Text* placeholder = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changed;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingEditsAtTheCaretAndEndsWithEnter) {
    Type(TextInputEvent::Kind::Text, "ignored");
    EXPECT_EQ(field->GetText(), "") << "not focused yet";
    Tap({300, 50});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Events().WantsTextInput());
    Type(TextInputEvent::Kind::Text, "ab");
    // Moves the caret between a and b, so the next text is inserted there instead of appended.
    Type(TextInputEvent::Kind::Left);
    Type(TextInputEvent::Kind::Text, "中");
    EXPECT_EQ(field->GetText(), "a中b");
    EXPECT_FALSE(placeholder->Enabled());
    // The pending composition appears in the displayed text alone; the field's value changes when
    // the committed text arrives and takes its place.
    Type(TextInputEvent::Kind::Composition, "ni");
    EXPECT_EQ(text->GetText(), "a中nib") << "the composition shows at the caret";
    EXPECT_EQ(field->GetText(), "a中b");
    Type(TextInputEvent::Kind::Text, "你");
    EXPECT_EQ(field->GetText(), "a中你b");
    // Removes the character before the caret, the one just committed, and leaves the b after it.
    Type(TextInputEvent::Kind::Backspace);
    Type(TextInputEvent::Kind::End);
    Type(TextInputEvent::Kind::Text, "\n!");
    EXPECT_EQ(field->GetText(), "a中b!") << "a single line drops line breaks";
    runtime.StepHeadless();
    EXPECT_TRUE(Events().TextInputRect().has_value());
    // Submit drops the focus and reports the final text exactly once.
    Type(TextInputEvent::Kind::Submit);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Events().WantsTextInput());
    EXPECT_EQ(ended, (std::vector<std::string>{"a中b!"}));
    EXPECT_EQ(changed.back(), "a中b!");
}

TEST_F(InputFieldTest, CharacterLimitCountsUtf16UnitsAndAPressElsewhereEndsEditing) {
    field->SetCharacterLimit(4);
    Tap({300, 50});
    // Two letters plus a surrogate pair fill the four units, so c and d are dropped.
    Type(TextInputEvent::Kind::Text, "ab😀cd");
    EXPECT_EQ(field->GetText(), "ab😀") << "the emoji takes two of the four units";
    // The limit holds for text set from code as well as for typing.
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abcd");
    Box("Elsewhere", {0, 500, 100, 100});
    Tap({50, 550});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abcd"}));
    // The placeholder follows the empty text even when listeners are not told.
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(placeholder->Enabled());
}

}  // namespace
}  // namespace engine
