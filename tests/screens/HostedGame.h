#pragma once
// The whole game for a test, booted exactly as the executable boots it: GameHost (the composition
// root) with a temporary profile and a fixed seed, the offscreen backend's device services (PNG
// decoding, no sound device), then the launcher. Tests drive it the way a player does, by
// pointer input on the screen's nodes, and read what the screen shows.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/window/PlatformServices.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/UIManager.h"
#include "services/ad/SimulatedAdOverlay.h"
#include "screens/UiQueries.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace gametest {

class HostedGameTest : public ::testing::Test, public UiQueries {
protected:
    // Options of the run; a test may change them before Boot.
    LaunchOptions options;

    void SetUp() override {
        options.profileDir = _profile.Path();
        options.seed = 1;
    }

    void TearDown() override {
        _host.reset();
        _services.reset();
    }

    // Opens the game (profile, store, runtime, systems) without starting it, so a test can lay
    // out the profile first; false (with a test failure) when it could not be opened.
    bool Open() {
        _services = std::make_unique<PlatformServices>(false);
        std::string error;
        _host = GameHost::Open(options, error);
        EXPECT_TRUE(_host) << error;
        return _host != nullptr;
    }
    // Ends the game as quitting does (everything process-wide is reset); the profile stays, so a
    // later Open starts the same player's game again.
    void Close() {
        _host.reset();
        _services.reset();
    }
    // Starts the opened game: the launcher, then splash and home.
    void Start() { _host->StartGame(); }
    bool Boot() {
        if (!Open()) return false;
        Start();
        return true;
    }

    // Boots and plays until the home screen is shown with the splash advertisement gone.
    bool BootToHome() {
        if (!Boot()) return false;
        const bool home = Until([this] { return HomeShown(); }, 60 * 30);
        EXPECT_TRUE(home) << "the home screen did not come up";
        return home;
    }

    bool HomeShown() const {
        return Orvel::UIFramework::UIManager::Ins().FindDisplayUIViewByClassName("HomeMainUIContent") != nullptr && !AdShown();
    }

    bool AdShown() const {
        for (const engine::Node* root : engine::Runtime::Current()->Roots()) {
            if (root && !root->IsDestroyed() && root->GetComponent<SimulatedAdOverlay>()) return true;
        }
        return false;
    }

    GameHost& Host() { return *_host; }
    engine::Runtime& Runtime() { return _host->Runtime(); }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine::Assets::WaitUntilWorkerIdle();
            Runtime().StepHeadless();
        }
    }
    // Frames (1/60 s each) covering `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Frames until `done`, at most `maxFrames`; whether it happened.
    bool Until(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames();
        }
        return done();
    }


    // A tap (press and release) at the centre of the node's rectangle, delivered by the event
    // system in the next frame.
    void Tap(const std::string& path) {
        engine::Node* node = UiNode(path);
        ASSERT_NE(node, nullptr) << path;
        TapNode(*node);
    }
    void TapNode(const engine::Node& node) {
        engine::PointerInput input;
        input.position = node.Rect().WorldRect().center();
        input.kind = engine::PointerInput::Kind::Down;
        engine::EventSystem::Current()->QueuePointer(input);
        input.kind = engine::PointerInput::Kind::Up;
        engine::EventSystem::Current()->QueuePointer(input);
        Frames();
    }

    // Error lines logged so far, but those of screens still being built elsewhere (`except`).
    std::vector<std::string> Errors(const std::string& except = "") const {
        std::vector<std::string> found;
        for (const engine::LogMessage& message : log.OfLevel(engine::LogLevel::Error)) {
            if (except.empty() || message.text.find(except) == std::string::npos) found.push_back(message.text);
        }
        return found;
    }

    LogCapture log;

private:
    TempDirectory _profile{"rr-hosted"};
    std::unique_ptr<PlatformServices> _services;
    std::unique_ptr<GameHost> _host;
};

}  // namespace gametest
