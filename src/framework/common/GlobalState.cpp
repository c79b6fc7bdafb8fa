/*
 * Keeps a list of named reset functions that is created on first use, and empties it before
 * running them from the last registered to the first.
 */
#include "framework/common/GlobalState.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void GlobalState::Register(std::string_view name, std::function<void()> reset) {
    std::vector<Entry>& entries = Entries();
    const bool known = std::any_of(entries.begin(), entries.end(), [name](const Entry& entry) { return entry.name == name; });
    if (!known) entries.push_back({std::string(name), std::move(reset)});
}

void GlobalState::ResetAll() {
    // A reset may touch state that registers again: take the list first.
    std::vector<Entry> entries = std::move(Entries());
    // A moved-from vector has unspecified contents, so it is emptied explicitly; registrations
    // made by the resets then collect here for the next ResetAll.
    Entries().clear();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->reset();
}

int GlobalState::RegisteredCount() { return static_cast<int>(Entries().size()); }
