#pragma once
// GameHost: the composition root — the one place that builds the running game for every way of
// running it: the window, headless play, `--screenshot`, the simulator and the integration tests.
// They differ only in the backend they plug in (window and renderer, offscreen renderer, sound
// device, or none) and in the driver that steps the frames (a real-time loop, a fixed-step loop,
// the simulator's player).
//
// Open() builds, in order: the session (profile folder, log file, random seed, language, the
// persistent store, the build configuration with the profile's config.json over it), the
// Runtime, the game systems every run needs (GameSystems: tweens, timer, sound manager) and every
// component type the templates name. StartGame() boots the launcher, which goes on to the splash
// and home scenes by itself; the simulator does not call it and plays battles instead. The
// destructor takes everything down in reverse and resets the process-wide state, so a second
// host in the same process (tests) starts afresh.
//
// One host at a time per process; game thread only.

#include <filesystem>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "engine/backend/InputMapper.h"

namespace engine {
class Node;
class Runtime;
}  // namespace engine

class EmbeddedLeaderboard;

class GameHost {
public:
    // Null with `error` set when the profile or the store cannot be opened.
    static std::unique_ptr<GameHost> Open(const LaunchOptions& options, std::string& error);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    engine::Runtime& Runtime() { return *_runtime; }
    // The root node holding the game's managers.
    engine::Node& Managers() { return *_managers; }
    const std::filesystem::path& ProfileDir() const { return _profileDir; }
    const LaunchOptions& Options() const { return _options; }

    // Boots the launcher (advertisements, analytics, music setting, then the splash scene).
    void StartGame();

    // A device key released in the window: the top screen answers it.
    static void DeliverDeviceKey(engine::DeviceKey key);
    // A keyboard shortcut released in the window: the top screen answers it.
    static void DeliverShortcutKey(engine::ShortcutKey key);

private:
    GameHost(LaunchOptions options, std::filesystem::path profileDir);

    LaunchOptions _options;
    std::filesystem::path _profileDir;
    std::unique_ptr<engine::Runtime> _runtime;
    // The in-process leaderboard when the configuration asks for it ("embedded").
    std::unique_ptr<EmbeddedLeaderboard> _leaderboard;
    engine::Node* _managers = nullptr;
};
