#pragma once
// A 64-bit integer held masked against memory editing. Reads, writes and serialises as a plain
// long; see MaskedNumber for the details.

#include <cstdint>

#include "core/common/MaskedNumber.h"

using OffsetLong = MaskedNumber<std::int64_t>;
