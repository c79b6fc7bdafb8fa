/*
 * Keeps the top-level tweens in one owning list, steps them, and maps handles to tweens through a
 * table of slots. Adopt registers a slot before it stores the tween; ReleaseSlot raises the slot's
 * generation, which is how Resolve tells a stale handle from a current one. While an update runs,
 * entries are emptied or marked dead but not erased, so list positions hold until Compact.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/tween/detail/TweenBase.h"

namespace engine {
namespace {

// Live managers, oldest first; the newest is current. Managers add and remove themselves, so a
// test that destroys its manager leaves nothing behind.
std::vector<TweenManager*>& LiveManagers() {
    static std::vector<TweenManager*> managers;
    return managers;
}

// Ids count up from 1 and a destroyed manager's id is not handed on, so its leftover handles do
// not match the next manager.
std::uint32_t NextManagerId() {
    static std::uint32_t next = 0;
    return ++next;
}

}  // namespace

TweenManager::TweenManager() : _id(NextManagerId()) { LiveManagers().push_back(this); }

TweenManager::~TweenManager() {
    // Leaves the list first, so Current and Resolve no longer find this manager while its tweens
    // are destroyed.
    std::erase(LiveManagers(), this);
    _roots.clear();
}

TweenManager* TweenManager::Current() {
    const auto& managers = LiveManagers();
    return managers.empty() ? nullptr : managers.back();
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (_updating) {
        Log::Write(LogLevel::Error, "TweenManager::Update called from inside a tween callback; ignored");
        return;
    }
    _updating = true;
    // Tweens added by callbacks land behind `count` and wait for the next update.
    const std::size_t count = _roots.size();
    // Goes by index because a callback may reach Adopt, whose push_back can reallocate the list;
    // the tween itself does not move.
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenBase* tween = _roots[i].get();
        if (!tween || tween->IsDead()) continue;
        tween->Advance(tween->Unscaled() ? unscaledDelta : scaledDelta);
    }
    _updating = false;
    Compact();
}

int TweenManager::UpdatesUntilDue(float scaledDelta, float unscaledDelta, int limit) const {
    int due = limit;
    for (const std::unique_ptr<detail::TweenBase>& tween : _roots) {
        if (!tween || tween->IsDead()) continue;
        // The best result so far is the next tween's limit: if the first is due in 4 of 10
        // updates, the second is asked only up to 4.
        due = std::min(due, tween->UpdatesUntilDue(tween->Unscaled() ? unscaledDelta : scaledDelta, due));
        if (due <= 1) return 1;
    }
    return due;
}

void TweenManager::PassIdleUpdates(float scaledDelta, float unscaledDelta, int updates) {
    _updating = true;
    for (const std::unique_ptr<detail::TweenBase>& tween : _roots) {
        if (tween && !tween->IsDead()) tween->PassIdleUpdates(tween->Unscaled() ? unscaledDelta : scaledDelta, updates);
    }
    _updating = false;
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(_roots.begin(), _roots.end(),
                                          [](const auto& tween) { return tween && tween->IsActive(); }));
}

void TweenManager::KillAll(bool complete) {
    const std::size_t count = _roots.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenBase* tween = _roots[i].get();
        if (tween) tween->RequestKill(complete);
    }
    // During an update, the tween whose callback led here may still be on the stack, so erasing
    // waits for a later Compact.
    if (!_updating) Compact();
}

TweenHandle TweenManager::Adopt(std::unique_ptr<detail::TweenBase> tween) {
    // HandleOf reads the slot from the tween, so registering comes first, and both precede the
    // move that empties `tween`.
    tween->SetSlot(RegisterSlot(*tween));
    const TweenHandle handle = HandleOf(*tween);
    _roots.push_back(std::move(tween));
    return handle;
}

// The slot stays registered, so existing handles still resolve once a sequence owns the tween.
// Null means the tween is not in this list, for instance because it is already nested.
std::unique_ptr<detail::TweenBase> TweenManager::Detach(detail::TweenBase& tween) {
    for (auto& root : _roots) {
        if (root.get() == &tween) return std::move(root);  // the empty entry goes at the next compaction
    }
    return nullptr;
}

TweenHandle TweenManager::HandleOf(const detail::TweenBase& tween) const {
    TweenHandle handle;
    handle._manager = _id;
    handle._slot = tween.Slot();
    handle._generation = _slots[tween.Slot()].generation;
    return handle;
}

std::uint32_t TweenManager::RegisterSlot(detail::TweenBase& tween) {
    std::uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].tween = &tween;
    return index;
}

void TweenManager::ReleaseSlot(std::uint32_t slot) {
    Slot& entry = _slots[slot];
    entry.tween = nullptr;
    // Generation 0 is what an empty handle carries; never hand it out.
    if (++entry.generation == 0) entry.generation = 1;
    _freeSlots.push_back(slot);
}

detail::TweenBase* TweenManager::Resolve(const TweenHandle& handle) {
    if (handle._generation == 0) return nullptr;
    for (TweenManager* manager : LiveManagers()) {
        if (manager->_id != handle._manager) continue;
        if (handle._slot >= manager->_slots.size()) return nullptr;
        const Slot& entry = manager->_slots[handle._slot];
        // A slot released once goes from generation 1 to 2, so a handle that still carries 1 gets
        // null even after the slot is reused.
        return entry.generation == handle._generation ? entry.tween : nullptr;
    }
    return nullptr;
}

void TweenManager::Compact() {
    std::erase_if(_roots, [](const auto& tween) { return !tween || tween->IsDead(); });
}

}  // namespace engine
