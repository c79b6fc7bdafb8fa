#pragma once
// Weak<T>: a handle to a Node or a Component (any class derived from engine::Object) that reads
// empty once the object's memory has been released.
//
//     engine::Weak<Node> target(&node);
//     ...
//     if (Node* n = target.Get()) n->SetActive(false);   // safe even if the node was destroyed
//
// Timing: Node::Destroy / engine::Destroy only mark the object (IsDestroyed() is true at once);
// the object stays valid, and the handle keeps returning it, until the end of the frame
// (FramePhase::DeferredDestroy). Code that must ignore objects already marked checks
// IsDestroyed() as well.
//
// Handles are cheap values: a pointer and a shared life flag. Copy them freely; they never keep
// the object itself alive. Main thread only.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Weak {
public:
    Weak() = default;
    // A null pointer gives an empty handle.
    Weak(T* object) {  // NOLINT(google-explicit-constructor): handles convert like pointers
        static_assert(std::is_base_of_v<Object, std::remove_const_t<T>>, "Weak<T> needs a Node or Component type");
        if (object) {
            _object = object;
            _life = static_cast<const Object*>(object)->_life;
        }
    }
    // Upcasts: a Weak<Derived> converts to a Weak<Base>.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) : _object(other._object), _life(other._life) {}

    // The object, or null once it was released (or for an empty handle).
    T* Get() const { return _life && _life->alive ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        _object = nullptr;
        _life.reset();
    }

    // Handles are equal when they name the same object (two released handles of different
    // objects are still different).
    template <class U>
    bool operator==(const Weak<U>& other) const {
        return _object == other._object;
    }

private:
    template <class U>
    friend class Weak;

    T* _object = nullptr;
    std::shared_ptr<const Object::LifeFlag> _life;
};

}  // namespace engine
