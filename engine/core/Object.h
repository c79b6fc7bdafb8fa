#pragma once
// Object: the common base of every scene object that can be destroyed while others still refer to
// it (Node and Component). It owns a small shared life flag; Weak<T> handles keep the flag, not
// the object, so "does it still exist?" is one pointer test and one load, and a handle never
// dangles. The flag drops when the object's memory is released (after the deferred destroy at
// the end of a frame, or when the runtime tears down).

#include <memory>

namespace engine {

template <class T>
class Weak;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

protected:
    Object() : _life(std::make_shared<LifeFlag>()) {}
    // Derived destructors call this first so that handles read empty while the object's parts
    // (children, components) are being released.
    void MarkReleased() { _life->alive = false; }
    ~Object() { MarkReleased(); }

private:
    template <class T>
    friend class Weak;

    struct LifeFlag {
        bool alive = true;
    };
    std::shared_ptr<LifeFlag> _life;
};

}  // namespace engine
