#pragma once
// Delegate<R(A...)>: one bound callable that knows who it is. The event bus's listeners and the
// timer's callback lists are made of these; unlike std::function, two delegates compare equal
// when they name the same function bound to the same object, so a registration can be undone by
// naming it again.
//
// Making a delegate (the three forms, and when two are equal):
//   Delegate::Bind(object, &Class::Method)  a member function on an object pointer; equal for the
//                                           same method on the same object (same pointer type).
//   Delegate::Bind(&Function)               a free or static function; equal for the same function.
//   Delegate::Bind(owner, callable)         a lambda or functor with an owner token (usually `this`);
//                                           equal for the same owner and the same callable type
//                                           (one lambda expression is one type), and, when that type
//                                           has operator==, equal values. Keep the callable in a
//                                           variable or member if it must be named again later.
//
// Copying never allocates: member functions, function pointers and trivially copyable callables of
// up to three pointers are stored inline; a larger callable is stored once on the heap when the
// delegate is made and shared, immutable, by the copies. Callables are called as const.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class Signature>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    // An empty delegate: false in a boolean context, equal only to another empty one.
    Delegate() = default;

    template <class C, class M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, C*, A...>
    static Delegate Bind(C* object, M method) {
        return Make(object, MemberCall<C, M>{object, method});
    }

    static Delegate Bind(R (*function)(A...)) { return Make(nullptr, function); }

    template <class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>>) &&
                std::is_invocable_r_v<R, const std::decay_t<F>&, A...>
    static Delegate Bind(const void* owner, F&& callable) {
        return Make(owner, std::forward<F>(callable));
    }

    // Calls the bound function. Calling an empty delegate is a programming error.
    R operator()(A... args) const { return _ops->invoke(*this, std::forward<A>(args)...); }

    explicit operator bool() const { return _ops != nullptr; }

    // The bound object or owner token; null for free functions.
    const void* Owner() const { return _owner; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a._ops != b._ops || a._owner != b._owner) return false;
        return a._ops == nullptr || a._ops->equal(a, b);
    }

private:
    static constexpr std::size_t kInlineSize = 3 * sizeof(void*);

    template <class F>
    static constexpr bool kStoredInline = sizeof(F) <= kInlineSize && alignof(F) <= alignof(void*) &&
                                          std::is_trivially_copyable_v<F>;

    template <class C, class M>
    struct MemberCall {
        C* object;
        M method;
        R operator()(A... args) const { return std::invoke(method, object, std::forward<A>(args)...); }
        bool operator==(const MemberCall&) const = default;
    };

    // One table per stored callable type: its address is part of the identity.
    struct Ops {
        R (*invoke)(const Delegate&, A...);
        bool (*equal)(const Delegate&, const Delegate&);
    };

    template <class F>
    struct OpsFor {
        static R Invoke(const Delegate& self, A... args) {
            if constexpr (std::is_void_v<R>) std::invoke(self.Target<F>(), std::forward<A>(args)...);
            else return std::invoke(self.Target<F>(), std::forward<A>(args)...);
        }
        static bool Equal(const Delegate& a, const Delegate& b) {
            if constexpr (std::equality_comparable<F>) return a.Target<F>() == b.Target<F>();
            else return true;
        }
        static constexpr Ops table{&Invoke, &Equal};
    };

    template <class F>
    static Delegate Make(const void* owner, F&& callable) {
        using Stored = std::decay_t<F>;
        Delegate delegate;
        delegate._owner = owner;
        delegate._ops = &OpsFor<Stored>::table;
        if constexpr (kStoredInline<Stored>) {
            ::new (static_cast<void*>(delegate._storage)) Stored(std::forward<F>(callable));
        } else {
            delegate._heap = std::make_shared<const Stored>(std::forward<F>(callable));
        }
        return delegate;
    }

    template <class F>
    const F& Target() const {
        if constexpr (kStoredInline<F>) return *std::launder(reinterpret_cast<const F*>(_storage));
        else return *static_cast<const F*>(_heap.get());
    }

    const void* _owner = nullptr;
    const Ops* _ops = nullptr;
    alignas(void*) std::byte _storage[kInlineSize]{};
    std::shared_ptr<const void> _heap;
};
