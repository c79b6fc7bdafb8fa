#pragma once
// CustomRuleText: a Text whose string runs through the rule handlers (CustomRuleHandler
// components: ClickableText, ImageMixedText) on the same node every time it is set. Each token —
// '#', one or more word characters or '/', '#' — is replaced by the first handler that accepts
// it (or by "[HANDLER_ERROR]"), the replacements are then offered to the handlers for styling,
// and the result is what the text shows. After the text's glyph quads are built, the handlers
// place their own objects over them (they are mesh modifiers of this node).
//
// GetText() answers the processed text that is shown; SetText processes what it is given. Text
// set while the node is inactive is kept (only the last one) and processed when it becomes
// active, before the text builds anything.
//
// Word characters are ASCII letters, digits and '_', and every non-ASCII code point except
// spaces and punctuation (general punctuation, CJK symbols and punctuation, full-width ASCII
// punctuation, Latin-1 symbols). A replacement must not itself contain a token; a text whose
// replacements keep producing tokens stops after kMaxReplacements with an error.
//
// Template properties: those of Text ("text" is processed like SetText).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"
#include "widgets/CustomRuleHandler.h"

class CustomRuleText : public engine::Text {
public:
    static constexpr std::string_view kHandlerError = "[HANDLER_ERROR]";
    static constexpr int kMaxReplacements = 256;

    void SetText(std::string_view str) override;
    // SetText(LanguageMagr::Id2Text(textID)).
    void SetText(int textID);

    // The first (leftmost) token of `str`, or none.
    static std::optional<RuleMatch> FindToken(std::string_view str);

    // The handler components of this node, in component order.
    std::vector<CustomRuleHandler*> Handlers() const;

protected:
    void OnEnable() override;

private:
    std::optional<std::string> _tmpText;
};
