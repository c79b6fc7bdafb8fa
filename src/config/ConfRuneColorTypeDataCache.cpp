/*
 * Turns a rune colour into an engine colour by looking up its table row and parsing the
 * hexadecimal code found there. GetColor asks the shared map first and reads the table only on a
 * miss; ParseHtmlColor either yields a complete colour or nothing. A missing table, a missing row
 * and a malformed code each end in a log entry and white.
 */
#include "config/ConfRuneColorTypeDataCache.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "config/TablestoreSingle.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_RuneColorType;
using ConfigData::Conf_RuneColorType_Enum;
using ConfigData::Conf_RuneColorType_Struct;

namespace {

std::map<Conf_RuneColorType_Enum, engine::Color>& ColorDic() {
    static std::map<Conf_RuneColorType_Enum, engine::Color> colors;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&ConfRuneColorTypeDataCache::ResetState);
    return colors;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; none for anything else.
std::optional<engine::Color> ParseHtmlColor(std::string_view code) {
    if (code.empty() || code.front() != '#') return std::nullopt;
    const std::string_view digits = code.substr(1);
    // Digits per channel: one for the 3- and 4-digit forms, two for 6 and 8; 0 marks a length that
    // is no colour.
    const size_t width = digits.size() == 3 || digits.size() == 4 ? 1 : digits.size() == 6 || digits.size() == 8 ? 2 : 0;
    if (width == 0) return std::nullopt;
    // Alpha keeps its 1 when the code has no fourth channel, so "#RRGGBB" is opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t channel = 0; channel * width < digits.size(); ++channel) {
        int value = 0;
        for (size_t i = 0; i < width; ++i) {
            const int digit = HexDigit(digits[channel * width + i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        // Repeating a hex digit equals multiplying by 17: "8" is 8 * 17 = 136 = 0x88, so "#F80"
        // reads as 255, 136, 0.
        if (width == 1) value *= 17;  // "F" is "FF"
        channels[channel] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

engine::Color ConfRuneColorTypeDataCache::GetColor(Conf_RuneColorType_Enum colorType) {
    auto& colors = ColorDic();
    if (const auto cached = colors.find(colorType); cached != colors.end()) return cached->second;

    const Conf_RuneColorType* table = ConfigData::TablestoreSingle<Conf_RuneColorType>::ins();
    const Conf_RuneColorType_Struct* row = table != nullptr ? table->Item(static_cast<int>(colorType)) : nullptr;
    if (row == nullptr) {
        Logger::ErrorFormat("Conf_RuneColorType 没有颜色 {0}", static_cast<int>(colorType));
        return engine::Color::White();
    }
    const std::optional<engine::Color> color = ParseHtmlColor(row->colorCode());
    if (!color) {
        Logger::Error("色码错误 " + row->colorCode() + " 格式应为 #FFFFFF");
        return engine::Color::White();
    }
    // Only parsed colours are stored; the white fallbacks return earlier, so a later request looks
    // the row up again.
    colors.emplace(colorType, *color);
    return *color;
}

void ConfRuneColorTypeDataCache::ResetState() { ColorDic().clear(); }
