#include "framework/common/TextFormat.h"

#include <charconv>
#include <cstdlib>

namespace TextFormat {

std::string ToText(std::string_view value) { return std::string(value); }
std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }
std::string ToText(const std::string& value) { return value; }
std::string ToText(bool value) { return value ? "True" : "False"; }

std::string ToText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ToText(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ToText(long long value) { return std::to_string(value); }
std::string ToText(unsigned long long value) { return std::to_string(value); }

namespace {

// Parses "index[,alignment][:format]" inside braces; false when it is not a placeholder.
bool ParsePlaceholder(std::string_view body, size_t& index, int& alignment) {
    size_t end = body.find_first_of(",:");
    std::string_view number = body.substr(0, end);
    if (number.empty()) return false;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (ec != std::errc() || ptr != number.data() + number.size()) return false;
    alignment = 0;
    if (end != std::string_view::npos && body[end] == ',') {
        std::string_view rest = body.substr(end + 1);
        rest = rest.substr(0, rest.find(':'));
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        auto [p, e] = std::from_chars(rest.data(), rest.data() + rest.size(), alignment);
        if (e != std::errc()) return false;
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
                size_t width = static_cast<size_t>(std::abs(alignment));
                if (alignment > 0 && text.size() < width) out.append(width - text.size(), ' ');
                out += text;
                if (alignment < 0 && text.size() < width) out.append(width - text.size(), ' ');
                i = close + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace TextFormat
