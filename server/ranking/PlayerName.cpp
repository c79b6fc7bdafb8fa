/*
 * Decodes UTF-8 strictly and judges names by the resulting code points. Decode does the validation
 * for both public functions, which turn its empty result into -1 or false. Each call decodes
 * afresh and keeps no state.
 */
#include "server/ranking/PlayerName.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Ranking {
namespace {

// The code points of `utf8`, or none when a sequence is malformed, overlong, a surrogate or
// beyond U+10FFFF.
std::optional<std::vector<char32_t>> Decode(std::string_view utf8) {
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
            return std::nullopt;
        }
        if (i + extra >= utf8.size()) return std::nullopt;  // truncated sequence
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) |
            // 0x29 = 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        // Indexed by `extra`: the smallest code point that needs that many continuation bytes. C0
        // 80 decodes to 0, below 0x80, and is refused as overlong.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        points.push_back(cp);
        i += extra + 1;
    }
    return points;
}

bool IsControl(char32_t cp) { return cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F); }

// Unicode category Zs.
bool IsSpace(char32_t cp) {
    return cp == 0x20 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

}  // namespace

int Utf16Length(std::string_view utf8) {
    const std::optional<std::vector<char32_t>> points = Decode(utf8);
    if (!points) return -1;
    int units = 0;
    for (char32_t cp : *points) units += cp >= 0x10000 ? 2 : 1;
    return units;
}

bool IsAcceptableName(std::string_view utf8) {
    const std::optional<std::vector<char32_t>> points = Decode(utf8);
    if (!points) return false;
    int units = 0;
    // Stays true for an empty name, which the minimum length refuses anyway.
    bool onlySpaces = true;
    for (char32_t cp : *points) {
        if (IsControl(cp)) return false;
        if (!IsSpace(cp)) onlySpaces = false;
        // U+1F600 counts 2, so two such characters make 4 units and fit, while three make 6 and do
        // not.
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units >= kMinNameUnits && units <= kMaxNameUnits && !onlySpaces;
}

}  // namespace Ranking
