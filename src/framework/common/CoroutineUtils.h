#pragma once
// CoroutineUtils: shared helpers for routines. WaitForSeconds hands out one cached wait step per
// number of seconds, so code that waits the same time again and again reuses the same immutable
// step instead of making a new one. Game thread only.
//
//   co_await CoroutineUtils::WaitForSeconds(0.5f);

#include "engine/core/Routine.h"

class CoroutineUtils {
public:
    // The cached step waiting `seconds` of scaled game time; the same object for equal seconds
    // (0 and -0 are equal), valid for the rest of the run.
    static const engine::Wait::Seconds& WaitForSeconds(float seconds);

    // Drops the cache; references handed out before become invalid. Tests only.
    static void ResetState();
};
