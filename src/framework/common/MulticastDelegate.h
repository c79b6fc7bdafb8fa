#pragma once
// MulticastDelegate<void(A...)>: an ordered list of delegates called together, the callback
// fields of timer handles (and of any other object that announces to several parties).
//
//   Attach(...)  appends one delegate (same forms as Delegate::Bind, plus a bare callable whose
//                owner is null); attaching the same one twice makes it run twice.
//   Detach(...)  removes the last attached delegate equal to the given one; nothing when absent.
//   Invoke(...)  calls every attached delegate in attach order.
//   Clear()      drops them all.
//   list += x / list -= x   Attach(x) / Detach(x) for a delegate or a bare callable.
//
// The list is immutable once built and shared by reference: Invoke walks the list as it was when
// the call began, so a callback may attach, detach or clear (even re-enter Invoke) without
// disturbing the running call, and Invoke itself never allocates. Attach and Detach build a new
// list. Game thread only.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/common/Delegate.h"

template <class Signature>
class MulticastDelegate;

template <class... A>
class MulticastDelegate<void(A...)> {
public:
    using Entry = Delegate<void(A...)>;

    void Attach(Entry entry) {
        auto next = std::make_shared<List>();
        next->reserve(Count() + 1);
        if (_list) next->assign(_list->begin(), _list->end());
        next->push_back(std::move(entry));
        _list = std::move(next);
    }
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    void Attach(C* object, M method) {
        Attach(Entry::Bind(object, method));
    }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Entry>)
    void Attach(F&& callable) {
        Attach(Entry::Bind(nullptr, std::forward<F>(callable)));
    }
    template <class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>>)
    void Attach(const void* owner, F&& callable) {
        Attach(Entry::Bind(owner, std::forward<F>(callable)));
    }

    void Detach(const Entry& entry) {
        if (!_list) return;
        for (std::size_t i = _list->size(); i-- > 0;) {
            if (!((*_list)[i] == entry)) continue;
            if (_list->size() == 1) {
                _list.reset();
                return;
            }
            auto next = std::make_shared<List>();
            next->reserve(_list->size() - 1);
            for (std::size_t j = 0; j < _list->size(); ++j) {
                if (j != i) next->push_back((*_list)[j]);
            }
            _list = std::move(next);
            return;
        }
    }
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    void Detach(C* object, M method) {
        Detach(Entry::Bind(object, method));
    }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Entry>)
    void Detach(F&& callable) {
        Detach(Entry::Bind(nullptr, std::forward<F>(callable)));
    }
    template <class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>>)
    void Detach(const void* owner, F&& callable) {
        Detach(Entry::Bind(owner, std::forward<F>(callable)));
    }

    template <class F>
    MulticastDelegate& operator+=(F&& entry) {
        Attach(std::forward<F>(entry));
        return *this;
    }
    template <class F>
    MulticastDelegate& operator-=(F&& entry) {
        Detach(std::forward<F>(entry));
        return *this;
    }

    void Invoke(A... args) const {
        if (!_list) return;
        // Hold the list for the whole call: a callback may replace or clear ours.
        std::shared_ptr<const List> running = _list;
        for (const Entry& entry : *running) entry(args...);
    }

    void Clear() { _list.reset(); }
    std::size_t Count() const { return _list ? _list->size() : 0; }
    bool Empty() const { return !_list; }

private:
    using List = std::vector<Entry>;
    std::shared_ptr<const List> _list;
};
