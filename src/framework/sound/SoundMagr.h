#pragma once
// SoundMagr: plays background music, sound effects and voice lines. An engine-object singleton
// placed on the start-up managers' node; it owns the game's audio mixer (groups music, sound,
// voice and the "MainVolume" parameter), the clip cache and a pool of SoundMono players that are
// children of its node and are reused when idle.
//
// Callers name a sound by its Conf_MusicDetail id (PlayByID) or by a clip path such as
// "Audio/SoundEffect/button_click". A clip is loaded asynchronously on first use and cached for
// the whole run, so the first play of a clip starts a few frames later and every later play
// starts at once. A clip that cannot be loaded logs "加载音乐为Null,Path为: <path>" and plays
// nothing. `onPlay` receives the chosen player just before it starts.
//
// Every operation is static and does nothing when no SoundMagr exists (tools, core tests). Works
// with any audio backend, the silent null backend included. Game thread only.
//
//     SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::ButtonClick_1);
//     SoundMagr::CrossPlayBGM("", 0.35f);           // fade the music out only
//     if (SoundMono* bgm = SoundMagr::GetBGM()) bgm->Pause(true);

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigData/Conf_MusicDetail.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Weak.h"
#include "framework/common/MonoSingleton.h"
#include "framework/sound/SoundMono.h"

class SoundMagr : public MonoSingleton<SoundMagr> {
public:
    using OnPlay = std::function<void(SoundMono&)>;

    // ---- Playing ---------------------------------------------------------------------------
    // The configured sound: CV → PlayCv, SoundEffect → PlaySound(path, m_loop), BGM →
    // CrossPlayBGM(path, 2) when m_isGradually, else PlayBGM. An id without a row logs an error;
    // a music type outside the enumeration throws std::out_of_range.
    static void PlayByID(ConfigData::Conf_MusicDetail_Enum id, OnPlay onPlay = {});
    // Stops all background music at once, then plays the clip looped as background music.
    static void PlayBGM(std::string_view clipPath, OnPlay onPlay = {});
    static void PlayBGM(engine::AudioClip::Ptr clip, OnPlay onPlay = {});
    // Fades the current background music out over `time` seconds and, when a clip is given, fades
    // it in over the same time. An empty path (or null clip) only fades out.
    static void CrossPlayBGM(std::string_view clipPath, float time, OnPlay onPlay = {});
    static void CrossPlayBGM(engine::AudioClip::Ptr clip, float time, OnPlay onPlay = {});
    // A sound effect, once or looped (a looped effect plays until its player is stopped).
    static void PlaySound(std::string_view clipPath, bool loop = false, OnPlay onPlay = {});
    static void PlaySound(engine::AudioClip::Ptr clip, bool loop = false, OnPlay onPlay = {});
    // A voice line, once.
    static void PlayCv(std::string_view clipPath, OnPlay onPlay = {});
    static void PlayCv(engine::AudioClip::Ptr clip, OnPlay onPlay = {});

    // ---- Music control ---------------------------------------------------------------------
    // Stops every player that plays background music (fading ones included).
    static void StopBGM();
    // Pauses or resumes the current music player (GetBGM), if any and if it has a clip.
    static void PauseBGM(bool pause);
    // The first player playing background music that is not fading out, or null.
    static SoundMono* GetBGM();
    // "MainVolume" = -80 dB (muted) or 0 dB.
    static void MuteMain(bool mute);

    // ---- Inspection ------------------------------------------------------------------------
    // The game's mixer (null before Awake).
    const std::shared_ptr<engine::AudioMixer>& Mixer() const { return mixer; }
    // Every player made so far, in creation order.
    const std::vector<engine::Weak<SoundMono>>& Players() const { return _monos; }
    // Whether the clip of this path is cached.
    bool HasCachedClip(std::string_view clipPath) const;

protected:
    void Awake() override;

private:
    using ClipReady = std::function<void(SoundMagr&, const engine::AudioClip::Ptr&)>;

    // Runs `ready` with the cached clip at once, or after the clip has loaded (in a later frame).
    // A failed load logs the missing-clip error and drops `ready`.
    void LoadClip(const std::string& clipPath, ClipReady ready);
    void OnClipLoaded(const std::string& clipPath, engine::AudioClip::Ptr clip);

    void PlayBGMClip(const engine::AudioClip::Ptr& clip, const OnPlay& onPlay);
    void CrossPlay(const engine::AudioClip::Ptr& clip, float time, const OnPlay& onPlay);
    void PlaySoundClip(const engine::AudioClip::Ptr& clip, bool loop, const OnPlay& onPlay);
    void PlayCvClip(const engine::AudioClip::Ptr& clip, const OnPlay& onPlay);
    void StopAllBGM();
    SoundMono* CurrentBGM() const;
    // The first idle player, or a new one.
    SoundMono& TakePlayer();

    std::shared_ptr<engine::AudioMixer> mixer;
    std::map<std::string, engine::AudioClip::Ptr, std::less<>> _clipDic;
    // Requests waiting for a clip that is loading, by path, in request order.
    std::map<std::string, std::vector<ClipReady>, std::less<>> _loading;
    std::vector<engine::Weak<SoundMono>> _monos;
};
