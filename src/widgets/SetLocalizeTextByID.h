#pragma once
// SetLocalizeTextByID: puts the language table's text of `id` into the Text on the same node when
// the node is created, so that templates name their fixed labels by text id instead of carrying
// the words. A missing id shows "[T:<id>]" (LanguageMagr's rule); a node without a Text is left
// alone.
//
// Template: {"type": "SetLocalizeTextByID", "id": 1000103} next to a "Text".

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

class SetLocalizeTextByID : public engine::Component {
public:
    int id = 0;

    // Sets the text again (after the language changed).
    void Refresh();

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void Awake() override { Refresh(); }
};
