/*
 * Converts between UTF-8 bytes and code points, and measures text in code points, UTF-16 units or
 * byte offsets. Reading goes through DecodeOne, which consumes 1 to 4 bytes and never zero, so the
 * loops that advance by its result end. Writing goes through Append, which Encode calls for each
 * code point. No state is kept between calls.
 */
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine {
namespace {

// Decodes the code point at `offset`; returns the bytes it took (1 for a malformed byte, which
// decodes as U+FFFD).
std::size_t DecodeOne(std::string_view text, std::size_t offset, char32_t& cp) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
    // the ASCII test below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(offset);
    int extra = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        cp = 0xFFFD;
        return 1;
    }
    // A sequence cut off by the end of the text: with size 5, a three-byte lead at offset 3 gives
    // 3 + 2 >= 5.
    if (offset + static_cast<std::size_t>(extra) >= text.size()) {
        cp = 0xFFFD;
        return 1;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(offset + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            cp = 0xFFFD;
            // Only the lead byte is consumed, so E2 41 yields U+FFFD and then 'A'.
            return 1;
        }
        // Each continuation byte adds six low bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the continuation count; C0 80 decodes to 0, below 0x80, and is refused.
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        cp = 0xFFFD;
        return 1;
    }
    return static_cast<std::size_t>(extra) + 1;
}

}  // namespace

std::size_t Utf8::DecodeAt(std::string_view text, std::size_t offset, char32_t& codepoint) { return DecodeOne(text, offset, codepoint); }

void Utf8::Decode(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    std::size_t offset = 0;
    while (offset < text.size()) {
        char32_t cp = 0;
        offset += DecodeOne(text, offset, cp);
        out.push_back(cp);
    }
}

std::vector<char32_t> Utf8::Decode(std::string_view text) {
    std::vector<char32_t> out;
    Decode(text, out);
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Replacing first keeps the output valid UTF-8: a lone surrogate is written as EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(const std::vector<char32_t>& codepoints) {
    std::string out;
    // A lower bound, since a code point takes at least one byte; non-ASCII text may still grow the
    // buffer.
    out.reserve(codepoints.size());
    for (char32_t cp : codepoints) Append(out, cp);
    return out;
}

int Utf8::Length(std::string_view text) {
    int count = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        char32_t cp = 0;
        offset += DecodeOne(text, offset, cp);
        ++count;
    }
    return count;
}

int Utf8::Utf16Length(std::string_view text) {
    int units = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        char32_t cp = 0;
        offset += DecodeOne(text, offset, cp);
        units += Utf16Units(cp);
    }
    return units;
}

std::size_t Utf8::ByteOffset(std::string_view text, int index) {
    std::size_t offset = 0;
    // A zero or negative index gives offset 0; in "aéb", index 2 gives 3.
    for (int i = 0; i < index && offset < text.size(); ++i) {
        char32_t cp = 0;
        offset += DecodeOne(text, offset, cp);
    }
    return std::min(offset, text.size());
}

}  // namespace engine
