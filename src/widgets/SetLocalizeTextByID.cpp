/*
 * Looks up the text for the id and writes it into the sibling Text, refusing a non-positive id at
 * read time.
 */
#include "widgets/SetLocalizeTextByID.h"

#include "config/LanguageMagr.h"
#include "engine/ui/Text.h"

void SetLocalizeTextByID::Refresh() {
    if (engine::Text* text = GetComponent<engine::Text>()) text->SetText(LanguageMagr::Id2Text(id));
}

void SetLocalizeTextByID::ReadProperties(engine::PropertyReader& reader) {
    if (reader.Read("id", id) && id <= 0) reader.Fail("id", "a positive text id");
}
