#pragma once
// Text input from the platform: what the backend reads from the keyboard and the input method
// (IME) and hands to the EventSystem (EventSystem::QueueText), which passes it to the selected
// control (an InputField) through ITextInputHandler.
//
// The backend asks EventSystem::WantsTextInput() each frame to start or stop the platform's text
// input (and the on-screen keyboard), and EventSystem::TextInputRect() for where to place the IME
// candidate window (canvas space).

#include <string>

namespace engine {

struct TextInputEvent {
    enum class Kind {
        Text,         // committed text (UTF-8): insert at the caret
        Composition,  // the IME's uncommitted text (UTF-8, may be empty): shown at the caret, replaced by the next one
        Backspace,    // delete the character before the caret
        Delete,       // delete the character after the caret
        Left,         // caret one character left
        Right,        // caret one character right
        Home,         // caret to the start
        End,          // caret to the end
        Submit,       // the enter key: end editing
        Cancel,       // the escape key: end editing
    };
    Kind kind = Kind::Text;
    std::string text;
    // Composition only: the IME's caret inside `text`, in characters.
    int compositionCursor = 0;
};

}  // namespace engine
