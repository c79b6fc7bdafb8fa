#pragma once
// The battle screen's tests boot the whole game through the composition root (GameHost) in a
// temporary profile with a fixed seed, headless, with the device services of a run with pictures
// (PNG decoding), and step it frame by frame with asynchronous loads finished between frames —
// the same deterministic boot as `--screenshot`.
//
// The rune offer and the item offer are answered through their contents' own contracts
// (BattleScreenPlayer); where this tree has no view for them yet, a bare stand-in view lets the
// contents be shown at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/window/PlatformServices.h"
#include "core/battle/BattleManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/timer/Timer.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiFrameworkComponents.h"
#include "screens/GuideProfile.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace battletest {

// A dialog view with nothing on it.
class StandInDialogView final : public Orvel::UIFramework::UIView {};

class BattleScreenBoot : public ::testing::Test {
protected:
    // Opens the game; ASSERTs inside, so callers check HasFatalFailure().
    void Open(const std::string& language, std::uint64_t seed) {
        LaunchOptions options;
        options.profileDir = _folder.Path() / "profile";
        options.seed = seed;
        options.headless = true;
        options.language = language;
        std::string error;
        _services = std::make_unique<PlatformServices>(false);
        _host = GameHost::Open(options, error);
        ASSERT_NE(_host, nullptr) << error;
        // A returning player: the tutorial has its own tests.
        gametest::MarkGuideFlowsFinished();
        for (const char* view : {"SelectRuneDialogView", "ObtainPropsDialogView"}) InstallStandIn(view);
    }

    // The host resets all process-wide state when it goes, so several boots share a process.
    void TearDown() override {
        _host.reset();
        _services.reset();
    }

    void Frame() {
        engine::Assets::WaitUntilWorkerIdle();
        _host->Runtime().StepHeadless();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    static BattleManager* Battle() { return BattleManager::HasIns() ? BattleManager::Ins() : nullptr; }

    GameHost& Host() { return *_host; }

    LogCapture log;

private:
    // A template under the real view's name whose view is the stand-in, in an asset root searched
    // first; nothing when the game has that view.
    void InstallStandIn(const std::string& view) {
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
        if (registry.Contains(view)) return;
        if (!registry.Contains(kStandInType)) Orvel::UIFramework::RegisterView<StandInDialogView>(registry, kStandInType);
        const std::filesystem::path root = _folder.Path() / "stand-in";
        const std::filesystem::path file = root / "View" / "DialogView" / (view + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"name": ")" << view << R"(", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": ")"
                            << kStandInType << R"("}]})";
        std::vector<std::filesystem::path> roots = engine::Assets::Roots();
        if (roots.empty() || roots.front() != root) roots.insert(roots.begin(), root);
        engine::Assets::SetRoots(roots);
    }

    static constexpr const char* kStandInType = "StandInDialogView";

    TempDirectory _folder{"battle-screen"};
    std::unique_ptr<PlatformServices> _services;
    std::unique_ptr<GameHost> _host;
};

}  // namespace battletest
