#pragma once
// Dictionary<K1, K2, V>: a small map from a pair of keys to a value, in insertion order, with
// lookups by either key alone — the merge recipes (first and second precursor rune) and the
// guide anchors (view and anchor name). Entries live in three parallel lists; lookups walk them,
// which is right for the few dozen entries these tables hold. Keys compare with ==.
//
// "None" is the value type's empty state: a null pointer (raw or smart), an empty optional;
// other value types have no none, and for them only the presence of an entry counts.

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

template <class K1, class K2, class V>
class Dictionary {
public:
    // The value of the first entry with keys (k1, k2); V{} (none) when there is no such entry.
    V Item(const K1& k1, const K2& k2) const {
        for (std::size_t i = 0; i < _k1s.size(); ++i) {
            if (_k1s[i] == k1 && _k2s[i] == k2) return _vs[i];
        }
        return V{};
    }
    // Replaces the value of the entry (k1, k2), or appends the entry.
    void SetItem(const K1& k1, const K2& k2, V value) {
        for (std::size_t i = 0; i < _k1s.size(); ++i) {
            if (_k1s[i] == k1 && _k2s[i] == k2) {
                _vs[i] = std::move(value);
                return;
            }
        }
        _k1s.push_back(k1);
        _k2s.push_back(k2);
        _vs.push_back(std::move(value));
    }
    // The values of every entry whose first (second) key matches, in entry order.
    std::vector<V> ItemsByKey1(const K1& k1) const {
        std::vector<V> values;
        for (std::size_t i = 0; i < _k1s.size(); ++i) {
            if (_k1s[i] == k1) values.push_back(_vs[i]);
        }
        return values;
    }
    std::vector<V> ItemsByKey2(const K2& k2) const {
        std::vector<V> values;
        for (std::size_t i = 0; i < _k2s.size(); ++i) {
            if (_k2s[i] == k2) values.push_back(_vs[i]);
        }
        return values;
    }
    // Removes every entry whose first key is k1 (from the last entry to the first), keeping the
    // order of the others.
    void RemoveAll(const K1& k1) {
        for (std::size_t i = _k1s.size(); i-- > 0;) {
            if (!(_k1s[i] == k1)) continue;
            _k1s.erase(_k1s.begin() + static_cast<std::ptrdiff_t>(i));
            _k2s.erase(_k2s.begin() + static_cast<std::ptrdiff_t>(i));
            _vs.erase(_vs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // An entry (k1, k2) exists and does not hold none.
    bool ContainsKey(const K1& k1, const K2& k2) const {
        for (std::size_t i = 0; i < _k1s.size(); ++i) {
            if (_k1s[i] == k1 && _k2s[i] == k2) return !IsNone(_vs[i]);
        }
        return false;
    }
    bool ContainsKey1(const K1& k1) const { return !ItemsByKey1(k1).empty(); }
    bool ContainsKey2(const K2& k2) const { return !ItemsByKey2(k2).empty(); }

    int Count() const { return static_cast<int>(_vs.size()); }
    void Clear() {
        _k1s.clear();
        _k2s.clear();
        _vs.clear();
    }

private:
    static bool IsNone(const V& value) {
        if constexpr (std::is_pointer_v<V> || std::is_null_pointer_v<V>) {
            return value == nullptr;
        } else if constexpr (requires { value == nullptr; }) {
            return value == nullptr;
        } else if constexpr (requires { value.has_value(); }) {
            return !value.has_value();
        } else {
            return false;
        }
    }

    std::vector<K1> _k1s;
    std::vector<K2> _k2s;
    std::vector<V> _vs;
};
