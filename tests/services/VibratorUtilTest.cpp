/*
 * Checks how a rate becomes a device amplitude and when a vibration request reaches the device.
 * The second test installs a recording device through Haptics, calls VibratorUtil::Vibrate and
 * reads back the count and amplitude that the device wrote.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/archive/SettingData.h"
#include "engine/device/Haptics.h"
#include "screens/GameTestKit.h"
#include "services/vibration/VibratorUtil.h"

namespace {

// Writes into variables owned by the test, because the device itself is moved into Haptics. Those
// variables must outlive its last Vibrate call.
class RecordingVibrator final : public engine::IVibrator {
public:
    RecordingVibrator(int& count, int& amplitude, bool ok) : _count(count), _amplitude(amplitude), _ok(ok) {}
    std::string_view Name() const override { return "recording"; }
    bool Vibrate(int, int amplitude) override {
        ++_count;
        _amplitude = amplitude;
        return _ok;
    }

private:
    int& _count;
    int& _amplitude;
    bool _ok;
};

class VibratorUtilTest : public gametest::GameTest {
protected:
};

TEST_F(VibratorUtilTest, AmplitudeFollowsTheRateClamped) {
    EXPECT_EQ(VibratorUtil::Amplitude(0.5f), 128);
    EXPECT_EQ(VibratorUtil::Amplitude(2), 255);
    EXPECT_EQ(VibratorUtil::Amplitude(0), 1);
    EXPECT_EQ(VibratorUtil::Amplitude(-1), 1);
}

TEST_F(VibratorUtilTest, VibratesOnlyWhenTheSettingIsOnAndLogsDeviceErrors) {
    int count = 0;
    int amplitude = 0;
    engine::Haptics::SetVibrator(std::make_unique<RecordingVibrator>(count, amplitude, true));
    VibratorUtil::Vibrate(40, 0.5f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(amplitude, 128);
    SettingData::Ins().SetVibrateOpening(false);
    VibratorUtil::Vibrate(40, 1);
    EXPECT_EQ(count, 1);

    // Switched on again first: with the setting off the failing device would not be called, and no
    // error could be logged.
    SettingData::Ins().SetVibrateOpening(true);
    engine::Haptics::SetVibrator(std::make_unique<RecordingVibrator>(count, amplitude, false));
    VibratorUtil::Vibrate(40, 1);
    EXPECT_TRUE(HasError("振动错误:"));
}

}  // namespace
