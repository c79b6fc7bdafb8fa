/*
 * Plays generated clips through an AudioSource into the null backend, which makes no sound but
 * lists its voices, so tests can see which ones exist with what gain and pause state. Time moves
 * only when a test runs frames of 1/60 second, which makes the expected ends countable: half a
 * second is 30 frames. The source, its mixer group and the backend are observed together, because
 * a state change in the source must also reach the voice. The last test swaps in a backend that
 * cannot open and checks the fallback.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "screens/GameTestKit.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioMixerGroup;
using engine::AudioSource;

class AudioSourceTest : public gametest::GameTest {
protected:
    void SetUp() override {
        // An override replaces the base version, so the base fixture has to be set up explicitly,
        // and before the node is created.
        GameTest::SetUp();
        source = &engine::Node::Create("Source").AddComponent<AudioSource>();
        mixer = std::make_shared<AudioMixer>();
        source->SetOutput(mixer, AudioMixerGroup::Music);
    }

    // The helper's default rate is 8000 frames per second, so 0.5 seconds becomes 4000 frames.
    static AudioClip::Ptr Clip(float seconds) {
        return AudioClip::FromBytes("clip", gametest::WavBytes(static_cast<int>(seconds * 8000))).value;
    }

    // Dereferences the pointer without a check, so it may be called only while the null backend is
    // the one in use.
    static engine::NullAudioBackend& Null() { return *engine::Audio::NullBackend(); }

    // Not owned: it points at the component that was added to the node.
    AudioSource* source = nullptr;
    std::shared_ptr<AudioMixer> mixer;
};

TEST_F(AudioSourceTest, AClipStopsByItselfAtItsEndInRealTime) {
    source->SetClip(Clip(0.5f));
    engine::Time::SetTimeScale(2);  // sound plays in real time whatever the game speed
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Null().Voices().size(), 1u);
    // 20 frames are 0.33 seconds of real time. At double speed they would be 0.67, past the end of
    // the clip, so this check would catch a clock that follows the game speed. The 15 frames after
    // it make 35, beyond the 30 the clip lasts.
    Frames(20);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 20.0f / 60, 1e-4);  // every frame counts, the first one too
    Frames(15);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);
    EXPECT_TRUE(Null().Voices().empty());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndOnlyStopEndsIt) {
    source->SetClip(Clip(0.25f));
    source->SetLoop(true);
    source->Play();
    // 40 frames are 0.67 seconds: two full rounds of the clip and 0.17 seconds into the third.
    Frames(40);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->Time(), 0.25f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Null().Voices().empty());
}

TEST_F(AudioSourceTest, PauseHoldsTheClockAndTheVoice) {
    source->SetClip(Clip(1));
    source->Play();
    Frames(10);
    const float time = source->Time();
    source->Pause(true);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Null().Voices().begin()->second.paused);
    // 100 frames are longer than the whole clip, so a clock that went on during the pause would
    // have reached the end.
    Frames(100);
    EXPECT_EQ(source->Time(), time);
    source->Pause(false);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(Null().Voices().begin()->second.paused);
}

TEST_F(AudioSourceTest, OneShotsPlayAlongsideAndEndOnTheirOwn) {
    source->PlayOneShot(Clip(0.1f));
    source->PlayOneShot(Clip(0.3f));
    // One-shots leave the source's own clip slot empty, yet they count for IsPlaying below.
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_EQ(Null().Voices().size(), 2u);
    // The clips last 6 and 18 frames, so after 10 frames only the longer is left and after 20
    // neither.
    Frames(10);
    EXPECT_EQ(Null().Voices().size(), 1u);
    EXPECT_TRUE(source->IsPlaying());
    Frames(10);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VoiceGainIsVolumeTimesTheMixerGroupAndMuteIsSilence) {
    source->SetClip(Clip(1));
    source->SetVolume(0.5f);
    source->Play();
    // Reads the first voice afresh on each call, so it needs at least one voice in the backend.
    auto gain = [&] { return Null().Voices().begin()->second.gain; };
    EXPECT_FLOAT_EQ(gain(), 0.5f);
    ASSERT_TRUE(mixer->SetFloat(AudioMixer::MainVolume, AudioMixer::kSilentDecibels));
    Frames();
    EXPECT_EQ(gain(), 0.0f);
    mixer->SetFloat(AudioMixer::MainVolume, 0);
    // -6.0206 decibels is a factor of 10^(-6.0206 / 20) = 0.5, and with the source volume of 0.5
    // the gain becomes 0.25. The main volume is first put back to 0 decibels, a factor of 1, or
    // the silence would remain.
    mixer->SetFloat("MusicVolume", -6.0206f);
    Frames();
    EXPECT_NEAR(gain(), 0.25f, 1e-4);
    EXPECT_FALSE(mixer->SetFloat("NoSuchParameter", 0));
    EXPECT_EQ(mixer->GetFloat("NoSuchParameter"), std::nullopt);
}

TEST_F(AudioSourceTest, DeactivatingTheNodeStopsTheSource) {
    source->SetClip(Clip(1));
    source->Play();
    source->GetNode().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Null().Voices().empty());
}

// Refuses to open and gives a reason; the other methods are empty because the interface demands
// them.
class FailingBackend final : public engine::IAudioBackend {
public:
    std::string_view Name() const override { return "broken"; }
    bool Open(std::string& error) override {
        error = "no device";
        return false;
    }
    void Close() override {}
    engine::AudioVoiceId Play(const AudioClip&, bool, float) override { return 0; }
    void SetGain(engine::AudioVoiceId, float) override {}
    void SetPaused(engine::AudioVoiceId, bool) override {}
    void Stop(engine::AudioVoiceId) override {}
    void ReleaseClip(std::uint64_t) override {}
};

TEST_F(AudioSourceTest, ABackendThatCannotOpenLeavesSilenceAndWarnsOnce) {
    EXPECT_FALSE(engine::Audio::InstallBackend(std::make_unique<FailingBackend>()));
    // The second failure has the same reason and must not add another warning to the list.
    EXPECT_FALSE(engine::Audio::InstallBackend(std::make_unique<FailingBackend>()));
    ASSERT_NE(engine::Audio::NullBackend(), nullptr);
    int deviceWarnings = 0;
    for (const std::string& warning : warnings) deviceWarnings += warning.find("no device") != std::string::npos;
    EXPECT_EQ(deviceWarnings, 1);
    source->SetClip(Clip(0.2f));
    source->Play();
    // 15 frames outlast the 12 of the clip: playback still runs its course and ends without a
    // working device.
    Frames(15);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
