#pragma once
// Haptics: the device's vibrator as the engine offers it — one-shot vibrations of a duration and
// an amplitude. A static facade over the vibrator in use: the application installs the platform's
// (SdlHaptics) at start-up; without one, or on a device without a vibrator, a vibration request
// is only logged (Debug level), so callers never need to check.
//
// Amplitude is 1…255 (clamped), as the system's vibration settings compute it; milliseconds <= 0
// do nothing. Main thread only.

#include <memory>
#include <string_view>

namespace engine {

class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual std::string_view Name() const = 0;
    // false when the device could not vibrate (it is logged by the facade).
    virtual bool Vibrate(int milliseconds, int amplitude) = 0;
};

class Haptics {
public:
    // Installs the vibrator (replacing any earlier one); null removes it.
    static void SetVibrator(std::unique_ptr<IVibrator> vibrator);
    // No vibrator (registered with GlobalState when one is installed).
    static void RemoveVibrator();
    static IVibrator* Vibrator();
    static void Vibrate(int milliseconds, int amplitude);
};

}  // namespace engine
