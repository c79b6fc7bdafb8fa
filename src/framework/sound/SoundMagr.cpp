/*
 * Plays music, sound effects and CV clips through a pool of players that share one mixer. The
 * static calls do nothing without an instance. A path goes through LoadClip, which answers from a
 * cache or joins a single read per path; the finished clip then goes to a private method that
 * takes an idle player and starts it. New music stops or fades out the old, while effects and CV
 * clips leave other players alone.
 */
#include "framework/sound/SoundMagr.h"

#include <stdexcept>
#include <utility>

#include "config/TablestoreSingle.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "framework/common/Logger.h"
#include "framework/common/TextFormat.h"

using ConfigData::Conf_MusicDetail;
using ConfigData::Conf_MusicType_Enum;

void SoundMagr::Awake() {
    MonoSingleton<SoundMagr>::Awake();
    mixer = std::make_shared<engine::AudioMixer>();
}

// ---- Static entry points ----------------------------------------------------------------------

void SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum id, OnPlay onPlay) {
    if (!HasIns()) return;
    const Conf_MusicDetail* table = ConfigData::TablestoreSingle<Conf_MusicDetail>::ins();
    const ConfigData::Conf_MusicDetail_Struct* record = table ? table->Item(static_cast<int>(id)) : nullptr;
    if (!record) {
        Logger::Error("找不到音效配置: " + std::to_string(static_cast<int>(id)));
        return;
    }
    const std::string path =
        TextFormat::Format("Audio/{0}/{1}", ConfigData::EnumName(record->musicType()), record->sourceName());
    // The record's loop flag counts for sound effects only; PlayBGMClip always loops and
    // PlayCvClip never does.
    switch (record->musicType()) {
        case Conf_MusicType_Enum::CV: PlayCv(path, std::move(onPlay)); break;
        case Conf_MusicType_Enum::SoundEffect: PlaySound(path, record->loop(), std::move(onPlay)); break;
        case Conf_MusicType_Enum::BGM:
            if (record->isGradually()) CrossPlayBGM(path, 2, std::move(onPlay));
            else PlayBGM(path, std::move(onPlay));
            break;
        default: throw std::out_of_range("musicType");
    }
}

void SoundMagr::PlayBGM(std::string_view clipPath, OnPlay onPlay) {
    if (!HasIns()) return;
    // The old music stops now, not when the new clip is ready, so no music plays during the load
    // or after a failed one.
    Ins()->StopAllBGM();
    Ins()->LoadClip(std::string(clipPath), [onPlay = std::move(onPlay)](SoundMagr& self, const engine::AudioClip::Ptr& clip) {
        self.PlayBGMClip(clip, onPlay);
    });
}

void SoundMagr::PlayBGM(engine::AudioClip::Ptr clip, OnPlay onPlay) {
    if (!HasIns()) return;
    Ins()->StopAllBGM();
    Ins()->PlayBGMClip(clip, onPlay);
}

void SoundMagr::CrossPlayBGM(std::string_view clipPath, float time, OnPlay onPlay) {
    if (!HasIns()) return;
    // An empty path means fading out to nothing. With a path, the old music plays on until the new
    // clip is loaded, so a failed load leaves it untouched.
    if (clipPath.empty()) {
        Ins()->CrossPlay(nullptr, time, onPlay);
        return;
    }
    Ins()->LoadClip(std::string(clipPath),
                    [time, onPlay = std::move(onPlay)](SoundMagr& self, const engine::AudioClip::Ptr& clip) {
                        self.CrossPlay(clip, time, onPlay);
                    });
}

void SoundMagr::CrossPlayBGM(engine::AudioClip::Ptr clip, float time, OnPlay onPlay) {
    if (HasIns()) Ins()->CrossPlay(clip, time, onPlay);
}

void SoundMagr::PlaySound(std::string_view clipPath, bool loop, OnPlay onPlay) {
    if (!HasIns()) return;
    Ins()->LoadClip(std::string(clipPath),
                    [loop, onPlay = std::move(onPlay)](SoundMagr& self, const engine::AudioClip::Ptr& clip) {
                        self.PlaySoundClip(clip, loop, onPlay);
                    });
}

void SoundMagr::PlaySound(engine::AudioClip::Ptr clip, bool loop, OnPlay onPlay) {
    if (HasIns()) Ins()->PlaySoundClip(clip, loop, onPlay);
}

void SoundMagr::PlayCv(std::string_view clipPath, OnPlay onPlay) {
    if (!HasIns()) return;
    Ins()->LoadClip(std::string(clipPath), [onPlay = std::move(onPlay)](SoundMagr& self, const engine::AudioClip::Ptr& clip) {
        self.PlayCvClip(clip, onPlay);
    });
}

void SoundMagr::PlayCv(engine::AudioClip::Ptr clip, OnPlay onPlay) {
    if (HasIns()) Ins()->PlayCvClip(clip, onPlay);
}

void SoundMagr::StopBGM() {
    if (HasIns()) Ins()->StopAllBGM();
}

void SoundMagr::PauseBGM(bool pause) {
    SoundMono* bgm = GetBGM();
    if (bgm && bgm->Source().Clip()) bgm->Pause(pause);
}

SoundMono* SoundMagr::GetBGM() { return HasIns() ? Ins()->CurrentBGM() : nullptr; }

void SoundMagr::MuteMain(bool mute) {
    // TakePlayer gives this mixer to each player it creates, so one value reaches them all.
    // Unmuting writes 0 decibels, not an earlier setting.
    if (HasIns()) Ins()->mixer->SetFloat(engine::AudioMixer::MainVolume, mute ? engine::AudioMixer::kSilentDecibels : 0);
}

bool SoundMagr::HasCachedClip(std::string_view clipPath) const { return _clipDic.find(clipPath) != _clipDic.end(); }

// ---- Clips ------------------------------------------------------------------------------------

void SoundMagr::LoadClip(const std::string& clipPath, ClipReady ready) {
    // A cached clip is handed over before LoadClip returns, so callers must not rely on `ready`
    // running later.
    if (auto cached = _clipDic.find(clipPath); cached != _clipDic.end()) {
        ready(*this, cached->second);
        return;
    }
    // Three requests for one path during its read bring the list to 1, 2 and 3 entries: the first
    // starts the read, and all three callbacks run once it succeeds.
    std::vector<ClipReady>& waiting = _loading[clipPath];
    waiting.push_back(std::move(ready));
    // One read per path: later requests only join the list.
    if (waiting.size() > 1) return;
    // The manager may be destroyed before the read ends; the weak reference then drops the result.
    engine::Weak<SoundMagr> self(this);
    engine::AudioClip::LoadAsync(clipPath, [self, clipPath](engine::AudioClip::Ptr clip, const std::string&) {
        if (SoundMagr* magr = self.Get()) magr->OnClipLoaded(clipPath, std::move(clip));
    });
}

void SoundMagr::OnClipLoaded(const std::string& clipPath, engine::AudioClip::Ptr clip) {
    auto entry = _loading.find(clipPath);
    if (entry == _loading.end()) return;
    // The list is moved out and its entry erased before the callbacks run, because a callback may
    // request clips and change `_loading`. After a failure the path is neither loading nor cached,
    // so the next request reads it again.
    std::vector<ClipReady> waiting = std::move(entry->second);
    _loading.erase(entry);
    if (!clip) {
        for (std::size_t i = 0; i < waiting.size(); ++i) Logger::Error("加载音乐为Null,Path为: " + clipPath);
        return;
    }
    _clipDic.emplace(clipPath, clip);
    for (const ClipReady& ready : waiting) ready(*this, clip);
}

// ---- Players ----------------------------------------------------------------------------------

SoundMono& SoundMagr::TakePlayer() {
    // The player is handed out without being marked as taken, so the caller must start it before
    // the next TakePlayer call, which could otherwise answer the same one.
    for (const engine::Weak<SoundMono>& mono : _monos) {
        if (mono && mono->State() == SoundMono::StateEnum::Idle) return *mono.Get();
    }
    engine::Node& node = engine::Node::Create("SoundMono" + std::to_string(_monos.size()), &GetNode());
    SoundMono& mono = node.AddComponent<SoundMono>();
    mono.Init(mixer);
    _monos.emplace_back(&mono);
    return mono;
}

void SoundMagr::PlayBGMClip(const engine::AudioClip::Ptr& clip, const OnPlay& onPlay) {
    if (!clip) return;
    SoundMono& mono = TakePlayer();
    // The callback runs before playback so that it can set the player up; a null clip never
    // reaches it.
    if (onPlay) onPlay(mono);
    mono.Play(clip, true, SoundMono::StateEnum::PlayingBGM);
}

void SoundMagr::CrossPlay(const engine::AudioClip::Ptr& clip, float time, const OnPlay& onPlay) {
    // The old track is looked up before the new one starts, because CurrentBGM answers the first
    // match in the pool.
    if (SoundMono* current = CurrentBGM()) current->PlayOut(time);
    if (!clip) return;
    SoundMono& mono = TakePlayer();
    if (onPlay) onPlay(mono);
    mono.PlayIn(clip, time);
}

void SoundMagr::PlaySoundClip(const engine::AudioClip::Ptr& clip, bool loop, const OnPlay& onPlay) {
    if (!clip) return;
    SoundMono& mono = TakePlayer();
    if (onPlay) onPlay(mono);
    mono.Play(clip, loop, SoundMono::StateEnum::PlayingSound);
}

void SoundMagr::PlayCvClip(const engine::AudioClip::Ptr& clip, const OnPlay& onPlay) {
    if (!clip) return;
    SoundMono& mono = TakePlayer();
    if (onPlay) onPlay(mono);
    mono.Play(clip, false, SoundMono::StateEnum::PlayingCV);
}

// There is no IsCrossOuting check here, so music that is still fading out is cut off as well.
void SoundMagr::StopAllBGM() {
    for (const engine::Weak<SoundMono>& mono : _monos) {
        if (mono && mono->State() == SoundMono::StateEnum::PlayingBGM) mono->Stop();
    }
}

// A player on its way out does not count, so during a cross-fade callers are not given the track
// that is ending. Null when no other music plays.
SoundMono* SoundMagr::CurrentBGM() const {
    for (const engine::Weak<SoundMono>& mono : _monos) {
        if (mono && mono->State() == SoundMono::StateEnum::PlayingBGM && !mono->IsCrossOuting()) return mono.Get();
    }
    return nullptr;
}
