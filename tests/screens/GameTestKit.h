#pragma once
// Shared set-up for the tests of the sound, scene, screen and advertisement modules: a Runtime
// with tweens and a Timer, a temporary folder that serves as an asset root and a profile store,
// captured log messages, and small file builders (WAV files, JSON files).

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "framework/event/EventManager.h"
#include "framework/timer/Timer.h"

namespace gametest {

// A PCM WAV file: 16-bit mono at `rate` Hz holding `frames` silent frames, with an extra chunk
// before "data" when `withListChunk` (real files often carry one).
inline std::string WavBytes(int frames, int rate = 8000, int channels = 1, bool withListChunk = false) {
    std::string out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const std::uint32_t blockAlign = 2 * channels;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(frames) * blockAlign;
    const std::string list = withListChunk ? std::string("LIST\x05\x00\x00\x00INFOx\x00", 14) : std::string();
    out += "RIFF";
    u32(4 + 24 + static_cast<std::uint32_t>(list.size()) + 8 + dataSize);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * blockAlign);
    u16(static_cast<std::uint16_t>(blockAlign));
    u16(16);
    out += list;
    out += "data";
    u32(dataSize);
    out.append(dataSize, '\0');
    return out;
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GlobalState::ResetAll();
        static std::atomic<int> counter{0};
        _dir = std::filesystem::temp_directory_path() /
               ("rr-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir / "assets");
        _savedRoots = engine::Assets::Roots();
        engine::Assets::SetRoots(Roots());
        ASSERT_TRUE(engine::Prefs::Open(_dir / "profile" / "prefs.sqlite"));
        _logToken = engine::Log::AddCallback([this](const engine::LogMessage& message) {
            std::lock_guard<std::mutex> lock(_logMutex);
            if (message.level == engine::LogLevel::Error) errors.push_back(message.text);
            if (message.level == engine::LogLevel::Warning) warnings.push_back(message.text);
        });
        _runtime = std::make_unique<engine::Runtime>();
        engine::Tweens::Install(*_runtime);
        managers = &engine::Node::Create("GameManagers");
        managers->AddComponent<GameTimer::Timer>();
    }

    // The scene goes first, then every piece of process-wide state (engine::GlobalState).
    void TearDown() override {
        _runtime.reset();
        engine::GlobalState::ResetAll();
        engine::Log::RemoveCallback(_logToken);
        engine::Assets::Shutdown();
        engine::Assets::SetRoots(_savedRoots);
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    // Asset roots: the temporary folder first, then the roots the test adds.
    virtual std::vector<std::filesystem::path> Roots() { return {_dir / "assets"}; }

    void WriteAsset(const std::string& path, const std::string& bytes) {
        const std::filesystem::path file = _dir / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    void Frames(int count = 1) { _runtime->StepHeadless(count); }
    // Runs frames (1/60 s each) covering `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Frames until `done`, at most `maxFrames`; whether it happened. Async loads finish on the
    // worker in real time, so this waits for the worker between frames.
    bool Until(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Assets::WaitUntilWorkerIdle();
            Frames();
        }
        return done();
    }

    bool HasError(const std::string& part) const {
        for (const std::string& error : errors) {
            if (error.find(part) != std::string::npos) return true;
        }
        return false;
    }

    engine::Runtime& Runtime() { return *_runtime; }
    const std::filesystem::path& Dir() const { return _dir; }

    engine::Node* managers = nullptr;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    std::filesystem::path _dir;
    std::vector<std::filesystem::path> _savedRoots;
    std::unique_ptr<engine::Runtime> _runtime;
    std::mutex _logMutex;
    int _logToken = 0;
};

}  // namespace gametest
