/*
 * Plays clips on SDL_mixer channels and hands out voice ids that stay meaningful after a channel
 * is reused. Play decodes the clip or finds it in the chunk cache, picks a free channel and
 * records voice and clip in the matching entry of _channels. Later calls go through ChannelOf,
 * which turns the id back into a channel or -1. Device pause and game pause are tracked apart and
 * combined whenever a channel is resumed.
 */
#include "engine/backend/sdl/SdlMixerAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A gain of 0.5 becomes 64 of SDL_mixer's 128. NaN and infinity give silence, because clamping
// does not remove NaN and rounding it has no defined result.
int ToMixVolume(float gain) {
    if (!std::isfinite(gain)) return 0;
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerAudioBackend::~SdlMixerAudioBackend() { Close(); }

bool SdlMixerAudioBackend::Open(std::string& error) {
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    // Ogg support is loaded on demand; a missing codec only fails the clips that need it.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("Mix_OpenAudio: ") + Mix_GetError();
        // Undoes the steps above in reverse, so that a later Open starts afresh.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    _channels.assign(kChannels, Channel{});
    _open = true;
    _devicePaused = false;
    return true;
}

void SdlMixerAudioBackend::Close() {
    if (!_open) return;
    // Channels are halted before the chunks they may still be reading are freed.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : _chunks) Mix_FreeChunk(chunk);
    _chunks.clear();
    _channels.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
}

std::string SdlMixerAudioBackend::DriverName() const {
    const char* name = _open ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

Mix_Chunk* SdlMixerAudioBackend::Decode(const AudioClip& clip) {
    if (auto found = _chunks.find(clip.Id()); found != _chunks.end()) return found->second;
    const std::string& bytes = clip.EncodedData();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        Log::Write(LogLevel::Error, "无法解码音频 " + clip.Name() + ": " + Mix_GetError());
        // A failure is not cached, so playing the clip again tries and logs again.
        return nullptr;
    }
    _chunks.emplace(clip.Id(), chunk);
    return chunk;
}

int SdlMixerAudioBackend::ChannelOf(AudioVoiceId voice) const {
    // Zero marks an entry without a voice; searching for it would match an idle channel.
    if (voice == 0) return -1;
    for (int i = 0; i < static_cast<int>(_channels.size()); ++i) {
        // Entries are not cleared when a sound ends by itself, so SDL_mixer is asked whether the
        // channel is still busy. A paused channel counts as playing.
        if (_channels[i].voice == voice) return Mix_Playing(i) ? i : -1;
    }
    return -1;
}

bool SdlMixerAudioBackend::IsVoicePlaying(AudioVoiceId voice) const { return ChannelOf(voice) >= 0; }

AudioVoiceId SdlMixerAudioBackend::Play(const AudioClip& clip, bool loop, float gain) {
    if (!_open) return 0;
    Mix_Chunk* chunk = Decode(clip);
    if (!chunk) return 0;
    // The volume is set before the channel starts, so no sample plays at an old channel's volume.
    const int channel = Mix_GroupAvailable(-1);
    // With every channel busy the new sound is dropped; no running voice is cut off for it.
    if (channel < 0 || channel >= static_cast<int>(_channels.size())) return 0;
    Mix_Volume(channel, ToMixVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) return 0;
    // A voice started while the device is paused waits, and SetDevicePaused(false) resumes it
    // because its pausedByGame is false.
    if (_devicePaused) Mix_Pause(channel);
    const AudioVoiceId voice = _nextVoice++;
    // Skips 0 when the counter wraps, as 0 means that nothing plays.
    if (_nextVoice == 0) _nextVoice = 1;
    _channels[channel] = {voice, clip.Id(), false};
    return voice;
}

void SdlMixerAudioBackend::SetGain(AudioVoiceId voice, float gain) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, ToMixVolume(gain));
}

void SdlMixerAudioBackend::SetPaused(AudioVoiceId voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    // Recorded even during a device pause; a game resume made then takes effect once the device
    // pause ends.
    _channels[channel].pausedByGame = paused;
    if (paused) Mix_Pause(channel);
    else if (!_devicePaused) Mix_Resume(channel);
}

void SdlMixerAudioBackend::Stop(AudioVoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _channels[channel] = {};
}

void SdlMixerAudioBackend::ReleaseClip(std::uint64_t clipId) {
    auto found = _chunks.find(clipId);
    if (found == _chunks.end()) return;
    // The same clip may be playing on several channels, and each must let go of the chunk before
    // it is freed.
    for (int i = 0; i < static_cast<int>(_channels.size()); ++i) {
        if (_channels[i].clipId == clipId) {
            Mix_HaltChannel(i);
            _channels[i] = {};
        }
    }
    Mix_FreeChunk(found->second);
    _chunks.erase(found);
}

void SdlMixerAudioBackend::SetDevicePaused(bool paused) {
    if (!_open || paused == _devicePaused) return;
    _devicePaused = paused;
    for (int i = 0; i < static_cast<int>(_channels.size()); ++i) {
        if (paused) Mix_Pause(i);
        else if (!_channels[i].pausedByGame) Mix_Resume(i);
    }
}

}  // namespace engine
