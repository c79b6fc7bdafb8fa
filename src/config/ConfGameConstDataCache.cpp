/*
 * Turns the text of a constant's row into an int, a float, a string or a list of ints. Each read
 * fetches the row through ValueText, which logs a missing one; the numeric reads then convert it
 * with ParseNumber and log a failure through LogUnparsable. Nothing is cached, so every call looks
 * up and parses again.
 */
#include "config/ConfGameConstDataCache.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "config/TablestoreSingle.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_GameConst;
using ConfigData::Conf_GameConst_Enum;
using ConfigData::Conf_GameConst_Struct;

namespace {

// A value without a name prints as "?(7)", so the number still identifies it in the log.
std::string ConstName(Conf_GameConst_Enum e) {
    const std::string_view name = ConfigData::EnumName(e);
    return (name.empty() ? std::string("?") : std::string(name)) + "(" + std::to_string(static_cast<int>(e)) + ")";
}

// The row's text, or none with the fault logged.
const std::string* ValueText(Conf_GameConst_Enum e) {
    const Conf_GameConst* table = ConfigData::TablestoreSingle<Conf_GameConst>::ins();
    const Conf_GameConst_Struct* row = table != nullptr ? table->Item(static_cast<int>(e)) : nullptr;
    if (row == nullptr) {
        Logger::Error("Conf_GameConst 没有常量 " + ConstName(e));
        return nullptr;
    }
    return &row->val();
}

void LogUnparsable(Conf_GameConst_Enum e, const std::string& text, std::string_view expected) {
    Logger::Error("Conf_GameConst 常量 " + ConstName(e) + " 的值 \"" + text + "\" 不是" + std::string(expected));
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Needed for blank-only text, where substr would throw on a start of npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The whole text (surrounding blanks allowed, a leading '+' too) as a number of type T.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars takes a leading '-' but no '+', so the plus is dropped here; the inner check
    // keeps "+-5" from passing as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: "12abc" gives 12 with `end` at 'a',
    // so only reaching the end of the text counts as success. A number too large for T is reported
    // in `ec`.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan" as floating-point values.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace

int ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum e) {
    const std::string* text = ValueText(e);
    if (text == nullptr) return 0;
    const std::optional<int> value = ParseNumber<int>(*text);
    if (!value) LogUnparsable(e, *text, "整数");
    return value.value_or(0);
}

float ConfGameConstDataCache::ValueFloat(Conf_GameConst_Enum e) {
    const std::string* text = ValueText(e);
    if (text == nullptr) return 0;
    const std::optional<float> value = ParseNumber<float>(*text);
    if (!value) LogUnparsable(e, *text, "数字");
    return value.value_or(0.0f);
}

std::string ConfGameConstDataCache::ValueString(Conf_GameConst_Enum e) {
    const std::string* text = ValueText(e);
    return text != nullptr ? *text : std::string();
}

std::vector<int> ConfGameConstDataCache::ValueIntArray(Conf_GameConst_Enum e) {
    const std::string* text = ValueText(e);
    if (text == nullptr) return {};
    std::vector<int> values;
    std::string_view rest = *text;
    while (true) {
        const size_t bar = rest.find('|');
        // Without a further bar, `bar` is npos and substr takes all that remains.
        const std::optional<int> value = ParseNumber<int>(rest.substr(0, bar));
        if (!value) {
            LogUnparsable(e, *text, "以|分隔的整数");
            // One bad element drops the whole list: "3||8" fails on its empty middle and gives [],
            // not [3].
            return {};
        }
        values.push_back(*value);
        if (bar == std::string_view::npos) return values;
        rest.remove_prefix(bar + 1);
    }
}
