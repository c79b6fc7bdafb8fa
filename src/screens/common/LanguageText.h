#pragma once
// LanguageText: puts the language table's text of `textId` into the Text on the same node when the
// node is created, so that templates name their fixed labels by text id instead of carrying the
// words. A missing id shows "[T:<id>]" (LanguageMagr's rule).
//
// Template: {"type": "LanguageText", "textId": 1000103} next to a "Text".

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

class LanguageText : public engine::Component {
public:
    int textId = 0;

    // Sets the text again (after the language changed).
    void Refresh();

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void Awake() override { Refresh(); }
};
