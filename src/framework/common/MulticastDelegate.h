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
// The list is shared by reference while it is called: Invoke walks the list as it was when the
// call began, so a callback may attach, detach or clear (even re-enter Invoke) without disturbing
// the running call, and Invoke itself never allocates. Attach, Detach and Clear change the list
// in place when no call is walking it and build a new one otherwise, so a list that is filled and
// cleared over and over (a pooled timer handle's) keeps its storage. Game thread only.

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

    void Attach(Entry entry) { Writable().push_back(std::move(entry)); }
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
            List& list = Writable();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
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
        if (!_list || _list->empty()) return;
        // Hold the list for the whole call: a callback that changes ours then gets a copy.
        std::shared_ptr<const List> running = _list;
        for (const Entry& entry : *running) entry(args...);
    }

    void Clear() {
        if (_list && _list.use_count() == 1) _list->clear();
        else _list.reset();
    }
    std::size_t Count() const { return _list ? _list->size() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    using List = std::vector<Entry>;

    // The list to change: ours when no running Invoke holds it, otherwise a copy of it.
    List& Writable() {
        if (!_list) _list = std::make_shared<List>();
        else if (_list.use_count() > 1) _list = std::make_shared<List>(*_list);
        return *_list;
    }

    std::shared_ptr<List> _list;
};
