#pragma once
// RuneLinkDetails: makes the rune links of a rule text show the linked rune: a long press on a
// rune name (ClickableText::onLongClick) opens the rune details panel for a new rune of that id,
// and the release closes it. A screen keeps one per rule text it binds, for as long as the text
// lives (the text's buttons call back into it); Close() takes an open panel away (the screen
// closes while the finger is still down).

#include <memory>
#include <string>

class ClickableText;
class RuneDetailsUIContent;

class RuneLinkDetails {
public:
    // Binds `links`' long presses; `showToUp` places the panel as RuneDetailsUIContent says.
    void Bind(ClickableText& links, bool showToUp);
    void Close();

private:
    void OnLongClick(const std::string& par, bool up);

    std::shared_ptr<RuneDetailsUIContent> _details;
    bool _showToUp = true;
};
