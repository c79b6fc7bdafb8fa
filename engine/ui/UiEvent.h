#pragma once
// UiEvent<A...>: the listener list of a control's notification (a button's onClick, a toggle's
// onValueChanged). Screens bind with AddListener and usually replace earlier bindings with
// RemoveAllListeners first.
//
//     button.onClick.RemoveAllListeners();
//     button.onClick.AddListener([this] { OnLottoClick(); });
//
// Invoke calls the listeners in the order they were added. A listener may add or remove
// listeners (also itself) or destroy the control while it runs: the call goes on over the
// listeners there were when Invoke began, a listener removed during the call is not called
// afterwards, and one added during the call runs from the next call on. Invoke never allocates.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... A>
class UiEvent {
public:
    using Listener = std::function<void(A...)>;

    // Returns a token for RemoveListener (> 0).
    int AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{++_nextToken, std::move(listener), true});
        _entries.push_back(entry);
        return entry->token;
    }
    void RemoveListener(int token) {
        auto found = std::find_if(_entries.begin(), _entries.end(), [token](const auto& e) { return e->live && e->token == token; });
        if (found == _entries.end()) return;
        (*found)->live = false;
        if (_invoking == 0) _entries.erase(found);
    }
    void RemoveAllListeners() {
        for (auto& entry : _entries) entry->live = false;
        if (_invoking == 0) _entries.clear();
    }
    // Replaces every listener by `listeners`, in order: gives back what Listeners() took.
    void SetListeners(const std::vector<Listener>& listeners) {
        RemoveAllListeners();
        for (const Listener& listener : listeners) AddListener(listener);
    }
    // The live listeners in order, for a caller that takes the control over for a while and
    // gives it back later with SetListeners.
    std::vector<Listener> Listeners() const {
        std::vector<Listener> live;
        for (const auto& entry : _entries) {
            if (entry->live) live.push_back(entry->listener);
        }
        return live;
    }
    int ListenerCount() const {
        return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->live; }));
    }

    // Walks the entries by index without copying the list (a control reports every frame it
    // changes, so this must not allocate): entries removed meanwhile stay in place, marked dead,
    // until the outermost call ends; entries added meanwhile lie past the count taken at the start.
    void Invoke(A... args) const {
        if (_entries.empty()) return;
        ++_invoking;
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Entry> entry = _entries[i];
            if (entry->live && entry->listener) entry->listener(args...);
        }
        if (--_invoking == 0) std::erase_if(_entries, [](const auto& e) { return !e->live; });
    }

private:
    struct Entry {
        int token;
        Listener listener;
        bool live;
    };
    // Mutable: Invoke drops the entries that were removed while it ran.
    mutable std::vector<std::shared_ptr<Entry>> _entries;
    mutable int _invoking = 0;
    int _nextToken = 0;
};

}  // namespace engine
