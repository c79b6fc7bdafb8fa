#pragma once
// Composite formatting with "{0}", "{1}"… placeholders, as the game's texts and log messages use.
// "{{" and "}}" stand for literal braces. A placeholder may carry an alignment or a format after
// the index ("{0,5}", "{0:T}"); the format part is ignored. The alignment pads with spaces to a
// width counted in UTF-16 units, as the game counts characters (positive: right-aligned).
// A placeholder whose index has no argument is kept as written, so a faulty text shows its fault
// instead of failing the caller.

#include <concepts>
#include <span>
#include <string>
#include <string_view>

namespace TextFormat {

// The display form of one argument: integers in decimal, reals in their shortest round-trip form
// ("0.5", "2"), booleans as "True" / "False", a char as that character, texts as they are.
std::string ToText(std::string_view value);
std::string ToText(const char* value);
std::string ToText(const std::string& value);
std::string ToText(bool value);
std::string ToText(char value);
std::string ToText(double value);
std::string ToText(float value);
std::string ToText(long long value);
std::string ToText(unsigned long long value);

template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToText(T value) {
    if constexpr (std::is_signed_v<T>) return ToText(static_cast<long long>(value));
    else return ToText(static_cast<unsigned long long>(value));
}

template <typename E>
    requires std::is_enum_v<E>
std::string ToText(E value) {
    return ToText(static_cast<long long>(value));
}

std::string FormatList(std::string_view format, std::span<const std::string> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::string texts[] = {ToText(args)..., std::string()};
    return FormatList(format, std::span<const std::string>(texts, sizeof...(Args)));
}

}  // namespace TextFormat
