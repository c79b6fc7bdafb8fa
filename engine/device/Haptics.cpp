/*
 * Holds the one vibrator in use and forwards vibration requests to it, writing a log line when a
 * request is not carried out.
 */
#include "engine/device/Haptics.h"

#include <algorithm>
#include <string>

#include "engine/core/GlobalState.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::unique_ptr<IVibrator>& Installed() {
    static std::unique_ptr<IVibrator> vibrator;
    return vibrator;
}

}  // namespace

void Haptics::SetVibrator(std::unique_ptr<IVibrator> vibrator) {
    GlobalState::Register(&RemoveVibrator);
    Installed() = std::move(vibrator);
}

void Haptics::RemoveVibrator() { Installed().reset(); }

IVibrator* Haptics::Vibrator() { return Installed().get(); }

void Haptics::Vibrate(int milliseconds, int amplitude) {
    if (milliseconds <= 0) return;
    // 0 becomes 1 and 300 becomes 255.
    amplitude = std::clamp(amplitude, 1, 255);
    IVibrator* vibrator = Vibrator();
    if (vibrator && vibrator->Vibrate(milliseconds, amplitude)) return;
    // Reached with no vibrator installed and also when the installed one returned false.
    Log::Write(LogLevel::Debug, "振动(无振动设备): " + std::to_string(milliseconds) + " ms, 强度 " + std::to_string(amplitude));
}

}  // namespace engine
