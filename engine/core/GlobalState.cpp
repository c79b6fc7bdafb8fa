#include "engine/core/GlobalState.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<GlobalState::ResetFunction>& Resets() {
    static std::vector<GlobalState::ResetFunction> resets;
    return resets;
}

}  // namespace

bool GlobalState::Register(ResetFunction reset) {
    std::vector<ResetFunction>& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
    return true;
}

void GlobalState::ResetAll() {
    // A reset may use state that registers on first use: walk a copy.
    const std::vector<ResetFunction> resets = Resets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace engine
