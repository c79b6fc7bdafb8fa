#pragma once
// ShortcutKey: the keyboard keys a desktop player uses beside the mouse — Space, Tab and the
// digits 1 to 3. They reach the screen stack as one stroke each, on release, and never while
// text is being edited (the top screen answers them; see UIManager::OnShortcutKey).

namespace engine {

enum class ShortcutKey { Space, Tab, Digit1, Digit2, Digit3 };

}  // namespace engine
