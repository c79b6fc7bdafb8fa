#pragma once
// Integer arithmetic that stops at the limits of its type instead of wrapping: for counters and
// sums that outside input (a save, a table) can push towards the edge. Overflow of a signed type
// is undefined behaviour; a counter stuck at its maximum is merely a very long game.

#include <limits>
#include <type_traits>

namespace engine {

template <class T>
    requires std::is_integral_v<T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
    requires std::is_integral_v<T>
constexpr T SaturatingSub(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// ++counter that stays at the maximum.
template <class T>
    requires std::is_integral_v<T>
constexpr T& SaturatingIncrement(T& counter) {
    counter = SaturatingAdd(counter, T{1});
    return counter;
}

}  // namespace engine
