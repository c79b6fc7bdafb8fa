#pragma once
// UTF-8 helpers of the UI toolkit: decoding to code points (malformed bytes become U+FFFD, one
// per bad byte, so nothing is lost silently and nothing crashes), encoding back, and UTF-16
// lengths (the unit the system counts characters in).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
public:
    static void Decode(std::string_view text, std::vector<char32_t>& out);
    // Decodes the code point starting at byte `offset` (< text.size()); returns the bytes it
    // took (1 for a malformed byte, decoded as U+FFFD).
    static std::size_t DecodeAt(std::string_view text, std::size_t offset, char32_t& codepoint);
    static std::vector<char32_t> Decode(std::string_view text);
    static void Append(std::string& out, char32_t codepoint);
    static std::string Encode(const std::vector<char32_t>& codepoints);
    // Code points in `text`.
    static int Length(std::string_view text);
    // UTF-16 code units of one code point / of a text.
    static int Utf16Units(char32_t codepoint) { return codepoint >= 0x10000 ? 2 : 1; }
    static int Utf16Length(std::string_view text);
    // Byte offset of the code point at `index` (the size of `text` when index is past the end).
    static std::size_t ByteOffset(std::string_view text, int index);
};

}  // namespace engine
