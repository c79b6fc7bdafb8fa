#pragma once
// A number kept in memory only in a masked form, so that a memory scanner looking for the value
// the player sees (the kill count, for instance) does not find it. Each instance draws its own
// mask when it is created; the value reads and writes as a plain number, copies re-mask with the
// copy's own mask, and JSON carries the plain number. Used through the OffsetInt and OffsetLong
// aliases. Adding and subtracting saturate at the limits of T: a counter never wraps.

#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>

#include <nlohmann/json.hpp>

template <class T>
    requires std::is_integral_v<T> && std::is_signed_v<T>
class MaskedNumber {
public:
    MaskedNumber() : MaskedNumber(T{0}) {}
    MaskedNumber(T value) : _mask(DrawMask()) { Set(value); }
    MaskedNumber(const MaskedNumber& other) : _mask(DrawMask()) { Set(other.Get()); }
    MaskedNumber& operator=(const MaskedNumber& other) {
        Set(other.Get());
        return *this;
    }
    MaskedNumber& operator=(T value) {
        Set(value);
        return *this;
    }

    T Get() const { return static_cast<T>(_masked ^ _mask); }
    void Set(T value) { _masked = static_cast<Bits>(value) ^ _mask; }
    operator T() const { return Get(); }

    MaskedNumber& operator+=(T delta) {
        T sum{};
        if (__builtin_add_overflow(Get(), delta, &sum)) sum = delta > 0 ? Max : Min;
        Set(sum);
        return *this;
    }
    MaskedNumber& operator-=(T delta) {
        T difference{};
        if (__builtin_sub_overflow(Get(), delta, &difference)) difference = delta > 0 ? Min : Max;
        Set(difference);
        return *this;
    }
    MaskedNumber& operator++() { return *this += 1; }
    MaskedNumber& operator--() { return *this -= 1; }
    T operator++(int) {
        T old = Get();
        ++*this;
        return old;
    }
    T operator--(int) {
        T old = Get();
        --*this;
        return old;
    }

    // The stored bits; only tests look at them, to prove the plain value is not kept.
    std::make_unsigned_t<T> MaskedBitsForTests() const { return _masked; }

private:
    using Bits = std::make_unsigned_t<T>;
    static constexpr T Max = std::numeric_limits<T>::max();
    static constexpr T Min = std::numeric_limits<T>::min();

    // A fresh mask, independent of the game's seeded random source so that masking never shifts a
    // seeded battle: a per-thread splitmix64 sequence whose start comes from the operating
    // system's entropy once per thread (asking the system for every number is slow). Zero would
    // store the plain value.
    static Bits DrawMask() {
        thread_local std::uint64_t state = [] {
            std::random_device device;
            return (static_cast<std::uint64_t>(device()) << 32) ^ device();
        }();
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t wide = state;
        wide = (wide ^ (wide >> 30)) * 0xBF58476D1CE4E5B9ull;
        wide = (wide ^ (wide >> 27)) * 0x94D049BB133111EBull;
        wide ^= wide >> 31;
        const Bits mask = static_cast<Bits>(wide);
        return mask == 0 ? static_cast<Bits>(0x5A5A5A5A5A5A5A5Aull) : mask;
    }

    Bits _mask;
    Bits _masked = 0;
};

template <class T>
void to_json(nlohmann::json& json, const MaskedNumber<T>& number) {
    json = number.Get();
}

template <class T>
void from_json(const nlohmann::json& json, MaskedNumber<T>& number) {
    number.Set(json.get<T>());
}
