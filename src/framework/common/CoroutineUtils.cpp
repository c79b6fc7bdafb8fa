#include "framework/common/CoroutineUtils.h"

#include <bit>
#include <cstdint>
#include <unordered_map>
#include "engine/core/GlobalState.h"

namespace {

// Keyed by the bits of the value: exact equality, and a usable key even for NaN.
std::unordered_map<uint32_t, engine::Wait::Seconds>& WaitForSecondsDic() {
    static std::unordered_map<uint32_t, engine::Wait::Seconds> steps;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&CoroutineUtils::ResetState);
    return steps;
}

}  // namespace

const engine::Wait::Seconds& CoroutineUtils::WaitForSeconds(float seconds) {
    if (seconds == 0) seconds = 0;  // -0 waits as long as 0
    return WaitForSecondsDic().try_emplace(std::bit_cast<uint32_t>(seconds), seconds).first->second;
}

void CoroutineUtils::ResetState() { WaitForSecondsDic().clear(); }
