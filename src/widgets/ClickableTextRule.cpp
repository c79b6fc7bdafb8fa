/*
 * Looks up what a link token is replaced by and how it is styled; ClickableText leaves the token
 * as written when it gets kError.
 */
#include "widgets/ClickableTextRule.h"

#include <charconv>

#include "config/ConfigData/Conf_Rune.h"
#include "config/LanguageMagr.h"
#include "config/TablestoreSingle.h"

std::string ClickableTextRule::ReplaceString(std::string_view key, std::string_view par) {
    if (key != kRuneKey) return std::string(kError);
    int id = 0;
    const auto [end, error] = std::from_chars(par.data(), par.data() + par.size(), id);
    // The number must use up the whole parameter: "12a" parses as 12 but stops early and is
    // refused.
    if (error != std::errc() || end != par.data() + par.size()) return std::string(kError);
    const auto* runes = ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins();
    const ConfigData::Conf_Rune_Struct* row = runes != nullptr ? runes->Item(id) : nullptr;
    if (row == nullptr) return std::string(kError);
    return LanguageMagr::Id2Text(row->name());
}

// The parameter plays no part; an unknown key gets the format that changes nothing.
std::string ClickableTextRule::GetStyleStringByRule(std::string_view key, std::string_view) {
    return key == kRuneKey ? std::string(kRuneStyle) : std::string("{0}");
}
