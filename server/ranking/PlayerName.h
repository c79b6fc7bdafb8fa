#pragma once
// The rule a leaderboard name must meet before the ranking stores it. The game checks only the
// length before sending; the server checks the whole rule and answers 102 when it fails.
//
// A name is acceptable when it is valid UTF-8, 2 to 5 UTF-16 units long (a character outside
// the basic plane counts 2, as the game counts), holds no control character (U+0000–U+001F,
// U+007F–U+009F) and is not made only of spaces (any Unicode space separator). Names are
// compared byte for byte; no case folding or normalisation happens.

#include <string_view>

namespace Ranking {

inline constexpr int kMinNameUnits = 2;
inline constexpr int kMaxNameUnits = 5;

// UTF-16 units of `utf8`, or -1 when it is not valid UTF-8.
int Utf16Length(std::string_view utf8);

bool IsAcceptableName(std::string_view utf8);

}  // namespace Ranking
