#pragma once
// EventManager: the program's one synchronous publish/subscribe bus. The battle, the rune machine,
// the effects, the scene loader, the services and the screens tell each other what happened
// through it without holding references to each other. It has no instance: every operation is
// static and the listener table lives for the whole run. Game thread only.
//
// Keys. An event class implements IEvent (see Events.h); listeners register under the class named
// at the call (EventManager::Dispatch<T>), never under the run-time class of an object.
//
// Listener forms. A listener takes no argument, or takes `const T*`: the data form receives the
// dispatched event, or nullptr when it was dispatched with Dispatch<T>() (no object is made).
//
// Listener identity (what RemoveListener matches): the same form and the same function bound to
// the same object.
//   AddListener<T>(this, &Class::OnX, priority)   member function on an object
//   AddListener<T>(&Function, priority)           free or static function
//   AddListener<T>(owner, callable, priority)     a lambda or functor where a function will not
//                                                 do; identity is the owner token plus the
//                                                 callable's type (one lambda expression is one
//                                                 type), so keep the callable in a member or
//                                                 variable to remove it with the same owner.
//
// Order. Higher priority first; equal priorities keep registration order. Registering the same
// listener twice makes it run twice; one RemoveListener removes every registration of it.
//
// Dispatch. The list is copied and sorted before the first call, so listeners added during a
// dispatch first run at the next one, and a listener removed during a dispatch still runs in it
// if it comes later. Listeners may dispatch (nested dispatches run to completion). Apart from the
// snapshot buffer, which is reused per nesting depth, dispatching allocates nothing.
//
// Errors. A listener that throws, while the platform log is enabled, produces one error entry
// (see EventErrorReport) and then EventDispatchError, holding the listener's exception, leaves
// Dispatch; the remaining listeners are skipped. With the log disabled the exception is dropped
// and the next listener runs.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "framework/common/Delegate.h"
#include "framework/event/EventDispatchError.h"
#include "framework/event/IEvent.h"

namespace Orvel::Event {

class EventManager {
public:
    // ---- Registering -------------------------------------------------------------------------

    template <EventClass T, class C, class M>
        requires std::is_member_function_pointer_v<M>
    static void AddListener(C* object, M method, int32_t priority = 0) {
        Add(Key<T>(), MemberHandler<T>(object, method), priority);
    }
    template <EventClass T>
    static void AddListener(void (*function)(), int32_t priority = 0) {
        Add(Key<T>(), Handler::Bind(nullptr, FunctionNoData{function}), priority);
    }
    template <EventClass T>
    static void AddListener(void (*function)(const T*), int32_t priority = 0) {
        Add(Key<T>(), Handler::Bind(nullptr, FunctionData<T>{function}), priority);
    }
    template <EventClass T, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>>)
    static void AddListener(const void* owner, F&& callable, int32_t priority = 0) {
        Add(Key<T>(), CallableHandler<T>(owner, std::forward<F>(callable)), priority);
    }

    // ---- Removing: nothing happens when the listener or the class is not registered ------------

    template <class T, class C, class M>
        requires std::is_member_function_pointer_v<M>
    static void RemoveListener(C* object, M method) {
        Remove(Key<T>(), MemberHandler<T>(object, method));
    }
    template <class T>
    static void RemoveListener(void (*function)()) {
        Remove(Key<T>(), Handler::Bind(nullptr, FunctionNoData{function}));
    }
    template <class T>
    static void RemoveListener(void (*function)(const T*)) {
        Remove(Key<T>(), Handler::Bind(nullptr, FunctionData<T>{function}));
    }
    template <class T, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>>)
    static void RemoveListener(const void* owner, F&& callable) {
        Remove(Key<T>(), CallableHandler<T>(owner, std::forward<F>(callable)));
    }

    // Drops T and its whole list.
    template <class T>
    static void RemoveAllListener() {
        RemoveAll(Key<T>());
    }

    // ---- Dispatching -------------------------------------------------------------------------

    // Data-form listeners receive nullptr.
    template <EventClass T>
    static void Dispatch() {
        DispatchTo(Key<T>(), nullptr);
    }
    template <EventClass T>
    static void Dispatch(const T& data) {
        DispatchTo(Key<T>(), &data);
    }

    // ---- Inspection (tests and tools) --------------------------------------------------------

    // Registrations of T; 0 exactly when T is not in the table.
    template <class T>
    static std::size_t ListenerCount() {
        return Count(Key<T>());
    }
    // Event classes in the table (an empty list is never kept).
    static std::size_t EventClassCount();

    // Empties the table. Tests only, never during a dispatch.
    static void ResetState();

private:
    using Handler = Delegate<void(const void*)>;

    template <class T>
    static constexpr char kKey = 0;
    template <class T>
    static const void* Key() {
        return &kKey<T>;
    }

    // Adapters from the listener forms to the one stored signature. Each form is its own type,
    // so a no-data registration never equals a data-form one.
    template <class T, class C, class M>
    struct MemberData {
        C* object;
        M method;
        void operator()(const void* event) const { std::invoke(method, object, static_cast<const T*>(event)); }
        bool operator==(const MemberData&) const = default;
    };
    template <class C, class M>
    struct MemberNoData {
        C* object;
        M method;
        void operator()(const void*) const { std::invoke(method, object); }
        bool operator==(const MemberNoData&) const = default;
    };
    template <class T>
    struct FunctionData {
        void (*function)(const T*);
        void operator()(const void* event) const { function(static_cast<const T*>(event)); }
        bool operator==(const FunctionData&) const = default;
    };
    struct FunctionNoData {
        void (*function)();
        void operator()(const void*) const { function(); }
        bool operator==(const FunctionNoData&) const = default;
    };
    template <class T, class F>
    struct CallableData {
        F callable;
        void operator()(const void* event) const { callable(static_cast<const T*>(event)); }
        bool operator==(const CallableData& other) const
            requires std::equality_comparable<F>
        {
            return callable == other.callable;
        }
    };
    template <class F>
    struct CallableNoData {
        F callable;
        void operator()(const void*) const { callable(); }
        bool operator==(const CallableNoData& other) const
            requires std::equality_comparable<F>
        {
            return callable == other.callable;
        }
    };

    template <class T, class C, class M>
    static Handler MemberHandler(C* object, M method) {
        if constexpr (std::is_invocable_v<M, C*>) {
            return Handler::Bind(object, MemberNoData<C, M>{object, method});
        } else {
            static_assert(std::is_invocable_v<M, C*, const T*>,
                          "an event listener takes no argument or a const pointer to its event");
            return Handler::Bind(object, MemberData<T, C, M>{object, method});
        }
    }

    template <class T, class F>
    static Handler CallableHandler(const void* owner, F&& callable) {
        using Stored = std::decay_t<F>;
        if constexpr (std::is_invocable_v<const Stored&>) {
            return Handler::Bind(owner, CallableNoData<Stored>{std::forward<F>(callable)});
        } else {
            static_assert(std::is_invocable_v<const Stored&, const T*>,
                          "an event listener takes no argument or a const pointer to its event");
            return Handler::Bind(owner, CallableData<T, Stored>{std::forward<F>(callable)});
        }
    }

    static void Add(const void* key, Handler handler, int32_t priority);
    static void Remove(const void* key, const Handler& handler);
    static void RemoveAll(const void* key);
    static void DispatchTo(const void* key, const void* data);
    static std::size_t Count(const void* key);
};

}  // namespace Orvel::Event
