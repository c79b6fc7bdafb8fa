/*
 * Converts arguments to text and puts them into a format string. The ToText overloads produce the
 * argument strings, and FormatList scans the format once from left to right, copying plain text
 * and handing what stands between braces to ParsePlaceholder. What does not parse, or names an
 * argument that is not there, is copied through like plain text, so a bad placeholder raises no
 * error.
 */
#include "framework/common/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace TextFormat {

std::string ToText(std::string_view value) { return std::string(value); }
// Null gives an empty text; building a std::string from a null pointer is undefined.
std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }
std::string ToText(const std::string& value) { return value; }
std::string ToText(bool value) { return value ? "True" : "False"; }
std::string ToText(char value) { return std::string(1, value); }

std::string ToText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Kept apart from the double form: 0.1f gives "0.1" here, but widened to double it would give
// "0.10000000149011612".
std::string ToText(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ToText(long long value) { return std::to_string(value); }
std::string ToText(unsigned long long value) { return std::to_string(value); }

namespace {

// Length in UTF-16 units of UTF-8 text: one per code point, two above the basic plane.
size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    for (unsigned char byte : text) {
        if ((byte & 0xC0) == 0x80) continue;  // continuation byte
        length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

// Exclusive on both sides; it also keeps the lowest int, whose absolute value does not fit, away
// from std::abs in FormatList.
constexpr int kMaxAlignment = 1000000;

// Parses "index[,alignment][:format]" inside braces; false when it is not a placeholder.
bool ParsePlaceholder(std::string_view body, size_t& index, int& alignment) {
    size_t end = body.find_first_of(",:");
    std::string_view number = body.substr(0, end);
    if (number.empty()) return false;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
    // The whole text must be digits: "1a", " 1" and "-1" are refused.
    if (ec != std::errc() || ptr != number.data() + number.size()) return false;
    alignment = 0;
    if (end != std::string_view::npos && body[end] == ',') {
        std::string_view rest = body.substr(end + 1);
        rest = rest.substr(0, rest.find(':'));
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
        auto [last, error] = std::from_chars(rest.data(), rest.data() + rest.size(), alignment);
        if (error != std::errc() || last != rest.data() + rest.size()) return false;
        // A width beyond any real layout is a faulty text, not a request for megabytes of spaces.
        if (alignment <= -kMaxAlignment || alignment >= kMaxAlignment) return false;
    }
    return true;
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Doubled braces are checked before placeholders, so "{{0}}" comes out as "{0}" and no
        // argument is inserted.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i + 1);
            size_t index = 0;
            int alignment = 0;
            if (close != std::string_view::npos &&
                ParsePlaceholder(format.substr(i + 1, close - i - 1), index, alignment) &&
                index < args.size()) {
                const std::string& text = args[index];
                const size_t width = static_cast<size_t>(std::abs(alignment));
                const size_t length = width > 0 ? Utf16Length(text) : 0;
                // With width 5, "ab" gets 3 spaces; a text longer than the width is kept whole.
                const size_t padding = length < width ? width - length : 0;
                if (alignment > 0) out.append(padding, ' ');
                out += text;
                if (alignment < 0) out.append(padding, ' ');
                i = close + 1;
                continue;
            }
        }
        // The text up to the next brace as it is.
        const size_t next = std::min(format.find_first_of("{}", i + 1), format.size());
        // The search starts after i, so a brace that began no placeholder is copied and the loop
        // moves on: "{x}" is written as "{x" and then "}".
        out.append(format.substr(i, next - i));
        i = next;
    }
    return out;
}

}  // namespace TextFormat
