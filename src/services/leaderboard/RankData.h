#pragma once
// RankData: one row of the leaderboard as the server sends it — place (1 = best; 0 or −1 when the
// player has none), player id, player name and best pass count. The row is the shared wire record,
// so the game reads it with exactly the code the server writes it with.

#include "protocol/LeaderboardWire.h"

using RankData = Protocol::RankData;
