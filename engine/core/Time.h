#pragma once
// Time: the frame clock as the game reads it, a static facade over the current Runtime's clock.
//
// Every value is fixed for the whole of a frame: Runtime::Step advances the clock once at the
// start of the frame and everything that runs in that frame reads the same numbers.
//   - UnscaledDeltaTime: the real seconds of this frame's step, clamped to [0, 0.1]
//     (the headless loop always steps 1/60 s).
//   - DeltaTime: UnscaledDeltaTime × TimeScale, the game time that passed.
//   - FrameCount: frames started so far; 1 during the first frame, 0 before it.
// Without a Runtime the getters return zeros (TimeScale 1) and SetTimeScale does nothing.

namespace engine {

// The clock state one Runtime owns; Time reads the current Runtime's.
struct FrameClock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int frameCount = 0;
    double timeSinceStart = 0;
    double unscaledTimeSinceStart = 0;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // The factor from real to game time: 1 normal speed, 2 double speed, 0 paused.
    static float TimeScale();
    // Takes effect from the next frame on (this frame's DeltaTime is already fixed).
    // Negative and non-finite values are refused with a warning.
    static void SetTimeScale(float scale);
    static int FrameCount();
    // Sum of DeltaTime / UnscaledDeltaTime over every frame so far.
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
};

}  // namespace engine
