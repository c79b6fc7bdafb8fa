#pragma once
// ObjectPool<T>: keeps released items for reuse instead of creating new ones, e.g. the pooled
// visuals of effects (T = Weak<Node> of nodes built from a template).
//
//     ObjectPool<Weak<Node>> pool(
//         [parent] { return Weak<Node>(Templates::Instantiate("Prefabs/Hit", parent)); },
//         [](Weak<Node>& n) { n->SetActive(true); },     // on Get
//         [](Weak<Node>& n) { n->SetActive(false); },    // on Release
//         [](Weak<Node>& n) { if (n) Node::Destroy(*n); });  // when dropped (over maxIdle, Clear)
//
// Get hands out the most recently released idle item (or a new one from `create`) after `onGet`;
// Release runs `onRelease` and keeps the item idle, or drops it through `onDrop` when maxIdle
// items are already idle. For types that test as bool (Weak<T>, pointers) items that read false
// are skipped by Get and refused by Release, so objects destroyed elsewhere never come back.
// A newly created item that tests false (a failed template) is returned without `onGet` and not
// counted. Releasing an item that is already idle is refused with an error (it would be handed out
// twice). CountInactive includes idle items destroyed elsewhere until a Get passes them.
// The pool owns only its idle items; handed-out ones belong to their user until released.
// Dropping the pool drops its idle items through `onDrop`. Main thread only.

#include <algorithm>
#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

template <class T>
class ObjectPool {
public:
    using Create = std::function<T()>;
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Create create, Action onGet = {}, Action onRelease = {}, Action onDrop = {}, int maxIdle = 64)
        : _create(std::move(create)), _onGet(std::move(onGet)), _onRelease(std::move(onRelease)), _onDrop(std::move(onDrop)),
          _maxIdle(maxIdle) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() { Clear(); }

    T Get() {
        while (!_idle.empty()) {
            T item = std::move(_idle.back());
            _idle.pop_back();
            if (!IsUsable(item)) {
                --_countAll;
                continue;
            }
            return HandOut(std::move(item));
        }
        T item = _create();
        if (!IsUsable(item)) return item;
        ++_countAll;
        return HandOut(std::move(item));
    }

    void Release(T item) {
        if (!IsUsable(item)) {
            // Destroyed while handed out: it no longer counts.
            _countAll = std::max(0, _countAll - 1);
            return;
        }
        if constexpr (std::equality_comparable<T>) {
            if (std::find(_idle.begin(), _idle.end(), item) != _idle.end()) {
                Log::Write(LogLevel::Error, "ObjectPool: the item is released twice");
                return;
            }
        }
        if (_onRelease) _onRelease(item);
        if (static_cast<int>(_idle.size()) >= _maxIdle) {
            --_countAll;
            if (_onDrop) _onDrop(item);
            return;
        }
        _idle.push_back(std::move(item));
    }

    // Drops every idle item.
    void Clear() {
        std::vector<T> idle = std::move(_idle);
        _idle.clear();
        _countAll -= static_cast<int>(idle.size());
        if (_onDrop) {
            for (T& item : idle) _onDrop(item);
        }
    }

    // Items created and not dropped (idle + handed out).
    int CountAll() const { return _countAll; }
    int CountActive() const { return _countAll - CountInactive(); }
    int CountInactive() const { return static_cast<int>(_idle.size()); }

private:
    static bool IsUsable(const T& item) {
        if constexpr (std::is_constructible_v<bool, const T&>) return static_cast<bool>(item);
        else return true;
    }

    T HandOut(T item) {
        if (_onGet) _onGet(item);
        return item;
    }

    Create _create;
    Action _onGet;
    Action _onRelease;
    Action _onDrop;
    int _maxIdle;
    int _countAll = 0;
    std::vector<T> _idle;
};

}  // namespace engine
