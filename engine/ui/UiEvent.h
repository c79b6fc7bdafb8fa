#pragma once
// UiEvent<A...>: the listener list of a control's notification (a button's onClick, a toggle's
// onValueChanged). Screens bind with AddListener and usually replace earlier bindings with
// RemoveAllListeners first.
//
//     button.onClick.RemoveAllListeners();
//     button.onClick.AddListener([this] { OnLottoClick(); });
//
// Invoke calls the listeners in the order they were added. A listener may add or remove
// listeners (also itself) or destroy the control while it runs: the call goes on over the list
// as it was when Invoke began, and a listener removed during the call is not called afterwards.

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
        auto found = std::find_if(_entries.begin(), _entries.end(), [token](const auto& e) { return e->token == token; });
        if (found == _entries.end()) return;
        (*found)->live = false;
        _entries.erase(found);
    }
    void RemoveAllListeners() {
        for (auto& entry : _entries) entry->live = false;
        _entries.clear();
    }
    int ListenerCount() const { return static_cast<int>(_entries.size()); }

    void Invoke(A... args) const {
        if (_entries.empty()) return;
        const std::vector<std::shared_ptr<Entry>> running = _entries;
        for (const auto& entry : running) {
            if (entry->live && entry->listener) entry->listener(args...);
        }
    }

private:
    struct Entry {
        int token;
        Listener listener;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    int _nextToken = 0;
};

}  // namespace engine
