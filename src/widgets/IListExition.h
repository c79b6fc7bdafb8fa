#pragma once
// IListExition::FindItem: the first element of a list, in list order, for which a predicate
// holds — or none (the value type's default: null for pointers) when no element matches. The
// battle code uses it wherever it looks up the first matching rune, buff or record.

#include <functional>
#include <type_traits>

class IListExition {
public:
    template <class List, class Func>
    static auto FindItem(const List& list, Func&& func) -> std::remove_cvref_t<decltype(*std::begin(list))> {
        for (const auto& item : list) {
            if (std::invoke(func, item)) return item;
        }
        return {};
    }
};
