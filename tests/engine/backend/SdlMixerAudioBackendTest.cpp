// The sound device backend: with the dummy driver it opens and plays, pauses, resumes and stops
// voices (device pause keeps the game's own pauses); without a usable driver the engine falls
// back to its silent null backend with one warning and the game goes on.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/backend/sdl/SdlMixerAudioBackend.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A mono 16-bit PCM WAV file of `seconds` of a quiet square wave.
std::string WavBytes(float seconds) {
    // With this rate 0.5 seconds is 11025 samples, or 22050 bytes of data at two bytes a sample.
    const int rate = 22050;
    const int samples = static_cast<int>(seconds * rate);
    std::string data;
    for (int i = 0; i < samples; ++i) {
        // The sign flips after 50 samples, so a full wave is 100 samples long, about 220 Hz.
        const std::int16_t value = (i / 50) % 2 ? 2000 : -2000;
        // WAV stores numbers with the low byte first, here and in the header fields built below.
        data.push_back(static_cast<char>(value & 0xFF));
        data.push_back(static_cast<char>((value >> 8) & 0xFF));
    }
    auto u32 = [](std::uint32_t v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header make 36, plus the samples. For 0.5 seconds that is 36 + 22050 =
    // 22086. The two u16(1) are PCM and one channel; rate * 2 is the bytes per second, followed by
    // 2 bytes a frame and 16 bits a sample.
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
}

// Sets an environment variable for the test's duration (absent value: unset), then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string because setenv and unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

// Audio and Log hold static state, so it is reset before and after each test. Warnings are
// collected through a log callback, which lets a test count them.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::ResetState();
        _token = Log::AddCallback([this](const LogMessage& message) {
            if (message.level == LogLevel::Warning) warnings.push_back(message.text);
        });
    }
    void TearDown() override {
        // The callback captures this fixture, so it must be gone before the fixture is destroyed;
        // a later warning would otherwise write into a dead vector.
        Log::RemoveCallback(_token);
        Audio::ResetState();
    }

    AudioClip::Ptr Clip(float seconds) {
        auto clip = AudioClip::FromBytes("test.wav", WavBytes(seconds));
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(clip.ok()) << clip.error;
        return clip.value;
    }

    std::vector<std::string> warnings;

private:
    int _token = 0;
};

TEST_F(SdlMixerAudioBackendTest, PlaysPausesAndStopsVoicesOnTheDummyDevice) {
    // Declared before the backend, so it is destroyed after it: the variable keeps its value for
    // the backend's whole life.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlMixerAudioBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Open(error)) << error;
    EXPECT_EQ(backend.DriverName(), "dummy");
    const AudioClip::Ptr loop = Clip(0.5f);
    const AudioClip::Ptr shot = Clip(0.2f);

    const AudioVoiceId music = backend.Play(*loop, true, 0.5f);
    const AudioVoiceId effect = backend.Play(*shot, false, 1.0f);
    // Voice id 0 means that nothing was started, so a real voice must have another id.
    ASSERT_NE(music, 0u);
    ASSERT_NE(effect, 0u);
    EXPECT_NE(music, effect);
    EXPECT_TRUE(backend.IsVoicePlaying(music));

    // The effect gets its own pause before the device is paused, so the resume happens with both
    // kinds of pause in place.
    backend.SetPaused(effect, true);
    backend.SetDevicePaused(true);
    EXPECT_TRUE(backend.DevicePaused());
    backend.SetDevicePaused(false);
    EXPECT_TRUE(backend.IsVoicePlaying(music));

    backend.Stop(music);
    EXPECT_FALSE(backend.IsVoicePlaying(music));
    backend.Stop(music);        // twice: nothing
    backend.SetGain(music, 1);  // on a stopped voice: nothing
    // Clips are released by id, and a voice must not go on reading samples of a clip that is gone.
    backend.ReleaseClip(shot->Id());
    EXPECT_FALSE(backend.IsVoicePlaying(effect)) << "releasing a clip stops its voices";

    backend.Close();
    // After Close a Play call still returns normally and reports failure through id 0.
    EXPECT_EQ(backend.Play(*loop, false, 1), 0u) << "closed";
}

TEST_F(SdlMixerAudioBackendTest, EngineGoesOnSilentlyWithoutAUsableDriver) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // Installing returns false when the device cannot be opened, and the engine is left with the
    // null backend, not with none.
    EXPECT_FALSE(Audio::InstallBackend(std::make_unique<SdlMixerAudioBackend>()));
    ASSERT_NE(Audio::NullBackend(), nullptr);
    EXPECT_EQ(Audio::Backend().Name(), "null");
    EXPECT_NE(Audio::Backend().Play(*Clip(0.1f), false, 1), 0u) << "the null backend keeps accepting voices";
    // The second failed attempt is made so that the count below can show it adds no further
    // warning.
    EXPECT_FALSE(Audio::InstallBackend(std::make_unique<SdlMixerAudioBackend>()));
    EXPECT_EQ(warnings.size(), 1u) << "warned once";
}

// With the variable unset SDL chooses a driver itself, so the outcome depends on the machine. The
// expected name and warning count are therefore derived from what InstallBackend returned.
TEST_F(SdlMixerAudioBackendTest, WithoutADriverSettingEitherTheDeviceOrSilence) {
    ScopedEnv driver("SDL_AUDIODRIVER", nullptr);
    const bool device = Audio::InstallBackend(std::make_unique<SdlMixerAudioBackend>());
    EXPECT_EQ(Audio::Backend().Name(), device ? "sdl-mixer" : "null");
    EXPECT_EQ(warnings.size(), device ? 0u : 1u);
    // Holds on both paths: the caller gets a voice id whether or not there is a device.
    EXPECT_NE(Audio::Backend().Play(*Clip(0.1f), false, 1), 0u);
}

}  // namespace
}  // namespace engine
