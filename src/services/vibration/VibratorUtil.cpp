/*
 * Vibrates the device for a given time and strength if the player's setting allows it. Inputs are
 * first brought into range; without a vibrator the values go to the debug log instead.
 */
#include "services/vibration/VibratorUtil.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/archive/SettingData.h"
#include "engine/device/Haptics.h"
#include "engine/log/Log.h"
#include "framework/common/Logger.h"
#include "framework/common/TextFormat.h"

int VibratorUtil::Amplitude(float amplitudeRate) {
    // NaN has to be caught before clamp, which would let it through; infinities also count as 0.
    const float rate = std::isfinite(amplitudeRate) ? std::clamp(amplitudeRate, 0.0f, 1.0f) : 0.0f;
    // Maps 0 to 1, 0.5 to 128 and 1 to 255, so the result is never 0.
    return static_cast<int>(1 + (255 - 1) * rate);
}

void VibratorUtil::Vibrate(long milliseconds, float amplitudeRate) {
    if (!SettingData::Ins().VibrateOpening()) return;
    // Negative times become 0, and the upper bound matters where long is wider than int.
    const int duration = static_cast<int>(std::clamp<long>(milliseconds, 0, INT_MAX));
    const int amplitude = Amplitude(amplitudeRate);
    engine::IVibrator* vibrator = engine::Haptics::Vibrator();
    if (!vibrator) {
        engine::Log::Write(engine::LogLevel::Debug, TextFormat::Format("振动: {0}毫秒, 强度{1}", duration, amplitude));
        return;
    }
    if (!vibrator->Vibrate(duration, amplitude))
        Logger::Error("振动错误:" + std::string(vibrator->Name()) + " 无法振动\n" + engine::CaptureStackTrace());
}
