#pragma once
// A 32-bit integer held masked against memory editing (the battle's kill count is one). Reads,
// writes and serialises as a plain int; see MaskedNumber for the details.

#include <cstdint>

#include "core/common/MaskedNumber.h"

using OffsetInt = MaskedNumber<std::int32_t>;
