#pragma once
// VibratorUtil: makes the device vibrate, unless the player switched vibration off in the
// settings. The battle calls it when the role's attack lands on a boss. The device's vibrator is
// the engine's (engine::Haptics, installed by the application); without one a vibration is only
// logged. Static; game thread only.

class VibratorUtil {
public:
    // A one-shot vibration of `milliseconds` at amplitude 1 + 254 × amplitudeRate (clamped to
    // 0…1, truncated). Nothing when SettingData::VibrateOpening is off. A device error is logged
    // as "振动错误:" + message, a line break and the stack trace.
    static void Vibrate(long milliseconds, float amplitudeRate);
    static int Amplitude(float amplitudeRate);
};
