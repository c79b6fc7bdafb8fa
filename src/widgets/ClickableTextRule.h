#pragma once
// ClickableTextRule: what a link token of a rule text ("#Rune_1101#") shows — the linked rune's
// name — and the rich-text form the name takes (bold red). Static rules, no state.

#include <string>
#include <string_view>

class ClickableTextRule {
public:
    static constexpr std::string_view kError = "[ERROR]";
    static constexpr std::string_view kRuneKey = "Rune";
    static constexpr std::string_view kRuneStyle = "<b><color=#FF3333>{0}</color></b>";

    // Key "Rune" with the id of a Conf_Rune row: the rune's name text. Anything else: "[ERROR]".
    static std::string ReplaceString(std::string_view key, std::string_view par);
    // The format of a replacement: kRuneStyle for key "Rune", otherwise "{0}".
    static std::string GetStyleStringByRule(std::string_view key, std::string_view par);
};
