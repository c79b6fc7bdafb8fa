#pragma once
// Player-visible texts by text id (the keys of Conf_Language). Id2Text takes the row's m_textCN,
// fills its "{0}", "{1}" … placeholders with the arguments when any are given (TextFormat rules),
// and turns every ASCII space into the ideographic space U+3000, so the CJK layout never breaks a
// line at a space. A missing id never fails: it shows as "[T:<id>]".
//
// The player may ask for English (runereel --lang en): texts then come from m_textEN, and spaces
// stay spaces, since English wraps at them. The choice is made once at start-up.

#include <span>
#include <string>

#include "framework/common/TextFormat.h"

enum class TextLanguage { Chinese, English };

class LanguageMagr {
public:
    static void SetLanguage(TextLanguage language);
    // Back to Chinese (registered with engine::GlobalState when a language is set).
    static void ResetState();
    static TextLanguage Language();

    template <class... Args>
    static std::string Id2Text(int id, const Args&... parArr) {
        const std::string texts[] = {TextFormat::ToText(parArr)..., std::string()};
        return Id2TextList(id, std::span<const std::string>(texts, sizeof...(Args)));
    }

    // Id2Text with arguments already turned into text.
    static std::string Id2TextList(int id, std::span<const std::string> parArr);
};
