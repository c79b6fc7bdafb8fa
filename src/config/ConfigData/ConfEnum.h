#pragma once
// Member lists of the configuration enumerations.
// Every Conf_X_Enum specialises ConfEnumInfo beside its declaration with its type name and its
// members in declared order. The helpers below answer "is this number a member?" and translate
// between a member and its name: data files carry the numbers, while sprite and clip names are
// built from member names ("RUNE_TYPE_" + "ANIMAL", "Audio/" + "BGM" + "/…").
// Compile-time data only; usable anywhere.

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace ConfigData {

template <class E>
struct ConfEnumMember {
    E value;
    std::string_view name;
};

// Specialised for every configuration enumeration:
//   static constexpr std::string_view TypeName;                 e.g. "Conf_RuneType_Enum"
//   static constexpr std::array<ConfEnumMember<E>, N> Members;  declared order
template <class E>
struct ConfEnumInfo;

template <class E>
concept ConfEnum = std::is_enum_v<E> && requires {
    { ConfEnumInfo<E>::TypeName } -> std::convertible_to<std::string_view>;
    { std::span<const ConfEnumMember<E>>(ConfEnumInfo<E>::Members) };
};

template <ConfEnum E>
constexpr std::span<const ConfEnumMember<E>> EnumMembers() {
    return ConfEnumInfo<E>::Members;
}

template <ConfEnum E>
constexpr std::string_view EnumTypeName() {
    return ConfEnumInfo<E>::TypeName;
}

// The member's name, or "" for a value outside the enumeration.
template <ConfEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& member : ConfEnumInfo<E>::Members) {
        if (member.value == value) return member.name;
    }
    return {};
}

// The member with exactly this name (case-sensitive), or none.
template <ConfEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& member : ConfEnumInfo<E>::Members) {
        if (member.name == name) return member.value;
    }
    return std::nullopt;
}

// Whether the number is the value of a member (data files hold enumerations as numbers).
template <ConfEnum E>
constexpr bool IsEnumMember(long long value) {
    for (const auto& member : ConfEnumInfo<E>::Members) {
        if (static_cast<long long>(member.value) == value) return true;
    }
    return false;
}

template <ConfEnum E>
constexpr bool IsEnumMember(E value) {
    return IsEnumMember<E>(static_cast<long long>(value));
}

}  // namespace ConfigData
