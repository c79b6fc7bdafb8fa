/*
 * Hands out one random identifier per store, creating and saving it when none is found.
 */
#include "core/archive/DeviceIdentity.h"

#include <random>

#include "core/archive/PPW.h"

namespace {

// 32 random hex digits in the 8-4-4-4-12 layout of a version-4 UUID.
std::string MakeUuidText() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i) {
        // The index counts digits, not characters, so dashes already added do not shift the
        // groups.
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        int value = digit(device);
        if (i == 12) value = 4;                    // version
        // Keeps the low two bits under a set top bit: a drawn 14 becomes 8 | 2 = 10, written as a.
        if (i == 16) value = 8 | (value & 3);      // variant
        text += hex[value];
    }
    return text;
}

}  // namespace

std::string DeviceIdentity::UniqueId() {
    std::string id = PPW::GetString(StoreKey);
    if (id.empty()) {
        id = MakeUuidText();
        PPW::SetString(StoreKey, id);
    }
    return id;
}
