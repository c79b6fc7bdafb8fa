#pragma once
// The life state of a timer handle: idle or handed out but not started (None), counting (Run),
// held (Pause), or finishing while its onEnd callbacks run (End).

#include <cstdint>

namespace GameTimer {

enum class EHandleState : int32_t { None = 0, Run = 1, Pause = 2, End = 3 };

}  // namespace GameTimer
