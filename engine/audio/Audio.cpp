/*
 * Keeps the current backend in one function-local static and swaps it as a unit. A candidate has
 * to open first; then the old backend is closed, ownership moves over and the generation goes up,
 * so voice ids recorded earlier no longer match. A null or failed candidate leaves both backend
 * and generation as they were.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/core/GlobalState.h"

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<IAudioBackend> backend = std::make_unique<NullAudioBackend>();
    // Points into the object `backend` owns, so it has to be declared after it: members initialise
    // in declaration order.
    NullAudioBackend* nullBackend = static_cast<NullAudioBackend*>(backend.get());
    std::uint32_t generation = 1;
    bool warned = false;
};

AudioState& State() {
    static AudioState state;
    return state;
}

void Replace(AudioState& state, std::unique_ptr<IAudioBackend> backend, NullAudioBackend* asNull) {
    state.backend->Close();
    state.backend = std::move(backend);
    state.nullBackend = asNull;
    ++state.generation;
}

}  // namespace

bool Audio::InstallBackend(std::unique_ptr<IAudioBackend> backend) {
    GlobalState::Register(&ResetState);
    AudioState& state = State();
    if (!backend) return false;
    std::string error;
    if (!backend->Open(error)) {
        if (!state.warned) {
            state.warned = true;
            Log::Write(LogLevel::Warning,
                       "音频设备不可用(" + std::string(backend->Name()) + "), 游戏将静音运行: " + error);
        }
        return false;
    }
    Replace(state, std::move(backend), nullptr);
    return true;
}

IAudioBackend& Audio::Backend() { return *State().backend; }

NullAudioBackend* Audio::NullBackend() { return State().nullBackend; }

std::uint32_t Audio::Generation() { return State().generation; }

void Audio::Shutdown() {
    AudioState& state = State();
    // The fresh null backend is not opened; its Open only returns true.
    auto fresh = std::make_unique<NullAudioBackend>();
    NullAudioBackend* asNull = fresh.get();
    Replace(state, std::move(fresh), asNull);
    state.warned = false;
}

}  // namespace engine
