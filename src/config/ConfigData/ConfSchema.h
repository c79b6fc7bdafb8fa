#pragma once
// The declarative schema of a configuration record.
// Every Conf_X_Struct lists its fields once, in declared order, as ConfField entries (data file
// name + member pointer) returned by its static Schema(). TableLoader walks that list to read and
// type-check a row, the content checker names fields by it, and ConstructorFollowsSchema makes
// the compiler confirm that the all-fields constructor takes exactly those types in that order.

#include <concepts>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace ConfigData {

template <class Record, class T>
struct ConfField {
    using Type = T;

    constexpr ConfField(std::string_view fieldName, T Record::*fieldMember) : name(fieldName), member(fieldMember) {}

    // The member name used in the data files ("m_baseDamage").
    std::string_view name;
    T Record::*member;
};

template <class Record>
concept HasConfSchema = requires { Record::Schema(); };

namespace detail {

// Converts only to exactly T, so a constructor check cannot pass through int ↔ float or bool
// conversions. Used in unevaluated context only.
template <class T>
struct ExactArg {
    template <class U>
        requires std::same_as<U, T>
    operator U() const;
};

template <class Record, class... Fields>
constexpr bool ConstructibleFromFields(const std::tuple<Fields...>*) {
    return std::is_constructible_v<Record, ExactArg<typename Fields::Type>...>;
}

}  // namespace detail

// True when Record has a constructor taking every schema field, in schema order, by exact type.
template <HasConfSchema Record>
constexpr bool ConstructorFollowsSchema =
    detail::ConstructibleFromFields<Record>(static_cast<const decltype(Record::Schema())*>(nullptr));

}  // namespace ConfigData
