/*
 * Looks up textId and writes the result into the Text beside it; without a Text it logs the node
 * path and changes nothing.
 */
#include "screens/common/LanguageText.h"

#include "config/LanguageMagr.h"
#include "engine/ui/Text.h"
#include "framework/common/Logger.h"

void LanguageText::Refresh() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) {
        Logger::Error("LanguageText缺少Text组件: " + GetNode().Path());
        return;
    }
    text->SetText(LanguageMagr::Id2Text(textId));
}

void LanguageText::ReadProperties(engine::PropertyReader& reader) {
    // Only a value that was read is checked, so -5 fails while a property that was not read keeps
    // 0.
    if (reader.Read("textId", textId) && textId <= 0) reader.Fail("textId", "a positive text id");
}
