/*
 * Plays sounds by id through the static SoundMagr calls and checks which player each one gets, how
 * music fades, and when a player becomes idle again. The fixture writes short wav assets, installs
 * a music table whose rows name them, and adds a SoundMagr to the managers node. The first play of
 * a clip has to wait for it to load, so the tests pass a callback to PlayByID and step frames
 * until it hands over the SoundMono. Results are read from the players, the mixer and the voices
 * of the null audio backend.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/ConfigData/Conf_MusicDetail.h"
#include "config/TablestoreSingle.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "framework/sound/SoundMagr.h"
#include "framework/sound/SoundMono.h"
#include "screens/GameTestKit.h"

namespace {

using ConfigData::Conf_MusicDetail;
using ConfigData::Conf_MusicDetail_Enum;
using ConfigData::Conf_MusicDetail_Struct;
using ConfigData::Conf_MusicType_Enum;
using State = SoundMono::StateEnum;

class SoundMagrTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The argument sets the length at 8000 per second: the 4000 of click last 0.5 s, the 2000
        // of hit 0.25 s, and each music theme 10 s, long enough to outlast the fades.
        WriteAsset("Audio/BGM/battle_theme.wav", gametest::WavBytes(8000 * 10));
        WriteAsset("Audio/BGM/boss_theme.wav", gametest::WavBytes(8000 * 10));
        WriteAsset("Audio/SoundEffect/click.wav", gametest::WavBytes(4000));
        WriteAsset("Audio/SoundEffect/hit.wav", gametest::WavBytes(2000));
        // The sixth value picks how music takes over: rows with true cross-fade, while BossBgm_5
        // with false stops what is playing at once. The last value makes an effect loop, as for
        // RuneLottoJump. No asset is written for "missing", which gives the failed load its test.
        std::vector<Conf_MusicDetail_Struct> rows{
            {1001, Conf_MusicType_Enum::BGM, "battle_theme", "BattleBGM_1", 0.8f, true, false},
            {1011, Conf_MusicType_Enum::BGM, "boss_theme", "BossBgm_1_1", 0.8f, true, false},
            {1050, Conf_MusicType_Enum::BGM, "boss_theme", "BossBgm_5", 0.8f, false, false},
            {2001, Conf_MusicType_Enum::SoundEffect, "click", "ButtonClick_1", 1, false, false},
            {2002, Conf_MusicType_Enum::SoundEffect, "hit", "RuneLottoJump", 1, false, true},
            {3001, Conf_MusicType_Enum::SoundEffect, "missing", "Role_GetDamage", 1, false, false},
        };
        ConfigData::TablestoreSingle<Conf_MusicDetail>::SetForTests(std::make_unique<Conf_MusicDetail>(std::move(rows)));
        magr = &managers->AddComponent<SoundMagr>();
    }


    // Plays and waits until the clip has loaded; the player it went to.
    SoundMono* PlayNow(Conf_MusicDetail_Enum id) {
        // Stays null if the callback has not run by the time Until gives up.
        SoundMono* chosen = nullptr;
        SoundMagr::PlayByID(id, [&](SoundMono& mono) { chosen = &mono; });
        Until([&] { return chosen != nullptr; });
        return chosen;
    }

    static float VolumeOf(const SoundMono* mono) { return mono->Source().Volume(); }

    // Belongs to the managers node; the last test destroys it, and the pointer must not be used
    // after that.
    SoundMagr* magr = nullptr;
};

TEST_F(SoundMagrTest, TwoEffectsInTheSameFrameUseTwoPlayers) {
    std::vector<SoundMono*> chosen;
    // Both calls come before a frame has run, so the second must not be given the player already
    // meant for the first.
    SoundMagr::PlayByID(Conf_MusicDetail_Enum::ButtonClick_1, [&](SoundMono& mono) { chosen.push_back(&mono); });
    SoundMagr::PlayByID(Conf_MusicDetail_Enum::ButtonClick_1, [&](SoundMono& mono) { chosen.push_back(&mono); });
    ASSERT_TRUE(Until([&] { return chosen.size() == 2; }));
    EXPECT_NE(chosen[0], chosen[1]);
    EXPECT_EQ(chosen[0]->State(), State::PlayingSound);
    EXPECT_EQ(chosen[1]->State(), State::PlayingSound);
    EXPECT_EQ(engine::Audio::NullBackend()->Voices().size(), 2u);
    // Cached now: the next play starts in the same call, on an idle player once one is free.
    Seconds(0.6f);
    // The 0.6 s above outlast the 0.5 s click, so both players are idle: the earlier one is taken
    // and no third is made.
    SoundMono* again = nullptr;
    SoundMagr::PlayByID(Conf_MusicDetail_Enum::ButtonClick_1, [&](SoundMono& mono) { again = &mono; });
    EXPECT_EQ(again, chosen[0]);
    EXPECT_EQ(magr->Players().size(), 2u);
}

TEST_F(SoundMagrTest, GradualMusicCrossFadesOverTwoSecondsAndTheOldPlayerStops) {
    SoundMono* first = PlayNow(Conf_MusicDetail_Enum::BattleBGM_1);
    ASSERT_NE(first, nullptr);
    // Past the 2 s fade-in, so the volume has reached its full 1.
    Seconds(2.5f);
    EXPECT_EQ(VolumeOf(first), 1);
    EXPECT_EQ(SoundMagr::GetBGM(), first);

    SoundMono* second = PlayNow(Conf_MusicDetail_Enum::BossBgm_1_1);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_TRUE(first->IsCrossOuting());
    EXPECT_TRUE(second->IsCrossIning());
    // The fading-out player no longer counts as the music.
    EXPECT_EQ(SoundMagr::GetBGM(), second);
    Seconds(1);
    // v³ of the linear ramp: about half way the volumes are near 0.5³.
    EXPECT_NEAR(VolumeOf(second), 0.125f, 0.03f);
    // One ramp rises from 0 while the other falls from 1, so both pass 0.5 at 1 s and give 0.5³ =
    // 0.125. The tolerance of 0.03 accepts linear values from about 0.46 to 0.54.
    EXPECT_NEAR(VolumeOf(first), 0.125f, 0.03f);
    EXPECT_EQ(first->State(), State::PlayingBGM);
    // Now 2.1 s into the 2 s fade: the old player must have let go of its clip as well as stopped.
    Seconds(1.1f);
    EXPECT_EQ(first->State(), State::Idle);
    EXPECT_EQ(first->Source().Clip(), nullptr);
    EXPECT_EQ(VolumeOf(second), 1);
    EXPECT_FALSE(second->IsCrossIning());
    EXPECT_EQ(second->State(), State::PlayingBGM);
}

TEST_F(SoundMagrTest, CrossPlayWithoutAClipOnlyFadesOut) {
    SoundMono* music = PlayNow(Conf_MusicDetail_Enum::BattleBGM_1);
    Seconds(2.1f);
    // Counted before the call, to show that a fade-out alone takes no further player.
    const std::size_t players = magr->Players().size();
    SoundMagr::CrossPlayBGM("", 0.35f);
    EXPECT_TRUE(music->IsCrossOuting());
    // Null at once, although the old player can still be heard for the rest of its 0.35 s fade.
    EXPECT_EQ(SoundMagr::GetBGM(), nullptr);
    EXPECT_EQ(magr->Players().size(), players);
    Seconds(0.4f);
    EXPECT_EQ(music->State(), State::Idle);
    EXPECT_TRUE(engine::Audio::NullBackend()->Voices().empty());
}

TEST_F(SoundMagrTest, PlayBGMStopsEveryMusicAtOnce) {
    // Its 2 s fade-in has only begun when the next music is asked for, so the stop has to work in
    // the middle of a fade too.
    SoundMono* gradual = PlayNow(Conf_MusicDetail_Enum::BattleBGM_1);
    SoundMono* direct = nullptr;
    SoundMagr::PlayByID(Conf_MusicDetail_Enum::BossBgm_5, [&](SoundMono& mono) { direct = &mono; });
    // Stopped in the call, before the new clip has even loaded.
    EXPECT_EQ(gradual->State(), State::Idle);
    ASSERT_TRUE(Until([&] { return direct != nullptr; }));
    EXPECT_EQ(direct, gradual);  // the stopped player is reused
    EXPECT_EQ(direct->State(), State::PlayingBGM);
    EXPECT_EQ(VolumeOf(direct), 1);
    // Music loops even though the last value of its row is false.
    EXPECT_TRUE(direct->Source().Loop());
}

TEST_F(SoundMagrTest, OnPlayEndRunsWhenASoundRunsOutButNotWhenItIsStopped) {
    int ranOut = 0;
    SoundMono* mono = nullptr;
    SoundMagr::PlayByID(Conf_MusicDetail_Enum::ButtonClick_1, [&](SoundMono& m) {
        mono = &m;
        m.onPlayEnd.Attach([&](SoundMono&) { ++ranOut; });
    });
    ASSERT_TRUE(Until([&] { return mono != nullptr; }));
    // The click lasts 0.5 s, so the checks at 0.45 s and 0.55 s enclose its end.
    Seconds(0.45f);
    EXPECT_EQ(ranOut, 0);
    Seconds(0.1f);
    EXPECT_EQ(ranOut, 1);
    EXPECT_EQ(mono->State(), State::Idle);

    int stoppedEnds = 0;
    // The clip is cached and the only player idle, so this callback runs inside PlayByID on the
    // same player; the Stop below therefore ends this very play.
    SoundMagr::PlayByID(Conf_MusicDetail_Enum::ButtonClick_1, [&](SoundMono& m) {
        m.onPlayEnd.Attach([&](SoundMono&) { ++stoppedEnds; });
    });
    mono->Stop();
    // Twice the length of the click, so an end reported late would have shown up.
    Seconds(1);
    EXPECT_EQ(stoppedEnds, 0);
    EXPECT_EQ(ranOut, 1);
}

TEST_F(SoundMagrTest, ALoopedEffectPlaysUntilStopped) {
    SoundMono* mono = PlayNow(Conf_MusicDetail_Enum::RuneLottoJump);
    // Eight times the 0.25 s clip, so without looping the player would long be idle.
    Seconds(2);
    EXPECT_EQ(mono->State(), State::PlayingSound);
    EXPECT_TRUE(mono->Source().IsPlaying());
    mono->Stop();
    EXPECT_EQ(mono->State(), State::Idle);
}

TEST_F(SoundMagrTest, MuteMainSetsTheMainVolumeAndSilencesEveryVoice) {
    SoundMono* music = PlayNow(Conf_MusicDetail_Enum::BossBgm_5);
    SoundMagr::MuteMain(true);
    EXPECT_EQ(magr->Mixer()->GetFloat(engine::AudioMixer::MainVolume), -80.0f);
    // The mixer value changes within the call, but the voice's gain is read only after a frame has
    // run. It must be exactly 0, not the 0.0001 that -80 dB would give as a plain factor.
    Frames();
    EXPECT_EQ(engine::Audio::NullBackend()->Voices().begin()->second.gain, 0.0f);
    SoundMagr::MuteMain(false);
    EXPECT_EQ(magr->Mixer()->GetFloat(engine::AudioMixer::MainVolume), 0.0f);
    Frames();
    EXPECT_EQ(engine::Audio::NullBackend()->Voices().begin()->second.gain, 1.0f);
    EXPECT_EQ(music->State(), State::PlayingBGM);
}

TEST_F(SoundMagrTest, PauseBGMHoldsTheMusicPlayer) {
    SoundMono* music = PlayNow(Conf_MusicDetail_Enum::BossBgm_5);
    SoundMagr::PauseBGM(true);
    EXPECT_FALSE(music->Source().IsPlaying());
    SoundMagr::PauseBGM(false);
    EXPECT_TRUE(music->Source().IsPlaying());
}

TEST_F(SoundMagrTest, AMissingClipIsLoggedAndPlaysNothing) {
    bool played = false;
    SoundMagr::PlayByID(Conf_MusicDetail_Enum::Role_GetDamage, [&](SoundMono&) { played = true; });
    ASSERT_TRUE(Until([&] { return HasError("加载音乐为Null,Path为: Audio/SoundEffect/missing"); }));
    // Gives a callback that comes after the error a chance to run before the checks.
    Frames(5);
    EXPECT_FALSE(played);
    EXPECT_TRUE(magr->Players().empty());
    EXPECT_FALSE(magr->HasCachedClip("Audio/SoundEffect/missing"));
}

TEST_F(SoundMagrTest, AnIdWithoutARecordIsAnErrorAndNoSoundManagerMeansNothingHappens) {
    // Bomb has no row in the fixture's table; the error is recognised by the 4005 in its text.
    SoundMagr::PlayByID(Conf_MusicDetail_Enum::Bomb);
    EXPECT_TRUE(HasError("4005"));
    engine::Destroy(*magr);
    Frames();
    ASSERT_FALSE(SoundMagr::HasIns());
    // With the manager gone, the static calls must return without touching an instance, and GetBGM
    // gives null.
    SoundMagr::PlayByID(Conf_MusicDetail_Enum::ButtonClick_1);
    SoundMagr::CrossPlayBGM("", 0.35f);
    EXPECT_EQ(SoundMagr::GetBGM(), nullptr);
}

}  // namespace
