#include "app/ScreenshotScript.h"

#include <array>

#include "app/BattleScreenPlayer.h"
#include "core/battle/BattleManager.h"
#include "debug/DebugConsoleWindow.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "framework/scene/SceneMagr.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIView.h"
#include "services/ad/SimulatedAdOverlay.h"

namespace {

bool OpenDebugConsole() { return Orvel::DebugConsoleWindow::Open() != nullptr; }

struct HomeDialog {
    std::string_view name;
    // The button of the home view that opens it; empty: `open` opens it.
    std::string_view button;
    bool (*open)() = nullptr;
};

constexpr std::array kHomeDialogs{
    HomeDialog{"settings", "Top/SettingButton"},
    HomeDialog{"leaderboard", "Bottom/LeaderboardButton"},
    // A tester opens the console by its floating button, which a release build does not show.
    HomeDialog{"debugconsole", "", &OpenDebugConsole},
};

// A tap on the comic every this many frames brings in its next panel.
constexpr int kComicTapFrames = 45;
constexpr int kRetapFrames = 30;

Orvel::UIFramework::UIView* ShownView(std::string_view contentClass) {
    Orvel::UIFramework::UIView* view = Orvel::UIFramework::UIManager::Ins().FindDisplayUIViewByClassName(contentClass);
    return view != nullptr && view->GetNode().ActiveInHierarchy() ? view : nullptr;
}

// An advertisement (the splash one at start) covers the screen.
bool AdvertisementShown(const engine::Runtime& runtime) {
    for (const engine::Node* root : runtime.Roots()) {
        if (root != nullptr && !root->IsDestroyed() && root->GetComponent<SimulatedAdOverlay>() != nullptr) return true;
    }
    return false;
}

// Plays until the home screen is shown with the splash advertisement gone.
bool WaitForHome(engine::Runtime& runtime) {
    return runtime.RunHeadlessUntil(
        [&runtime] {
            engine::Assets::WaitUntilWorkerIdle();
            return ShownView("HomeMainUIContent") != nullptr && !AdvertisementShown(runtime);
        },
        ScreenshotScript::kMaxFramesToHome);
}

BattleManager* Battle() { return BattleManager::HasIns() ? BattleManager::Ins() : nullptr; }

void Frame(engine::Runtime& runtime) {
    engine::Assets::WaitUntilWorkerIdle();
    runtime.StepHeadless();
}

}  // namespace

std::vector<std::string_view> ScreenshotScript::DialogNames() {
    std::vector<std::string_view> names;
    for (const HomeDialog& dialog : kHomeDialogs) names.push_back(dialog.name);
    return names;
}

bool ScreenshotScript::Prepare(engine::Runtime& runtime, std::string& error) const {
    if (!_openDialog.empty()) return OpenDialog(runtime, error);
    if (_scene == "battle") return PlayBattle(runtime, _spins, error);
    return true;
}

bool ScreenshotScript::OpenDialog(engine::Runtime& runtime, std::string& error) const {
    const HomeDialog* wanted = nullptr;
    for (const HomeDialog& dialog : kHomeDialogs) {
        if (dialog.name == _openDialog) wanted = &dialog;
    }
    if (wanted == nullptr) {
        error = "--open: unknown dialog " + _openDialog + " (one of:";
        for (std::string_view name : DialogNames()) error += " " + std::string(name);
        error += ")";
        return false;
    }
    const bool home = WaitForHome(runtime);
    if (home && wanted->open != nullptr) {
        if (wanted->open()) return true;
        error = "--open " + _openDialog + ": it could not be opened (see the log)";
        return false;
    }
    engine::Node* node = home ? ShownView("HomeMainUIContent")->GetNode().Find(std::string(wanted->button)) : nullptr;
    engine::Button* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        error = "--open " + _openDialog + ": the home screen did not show its button " + std::string(wanted->button);
        return false;
    }
    button->Press();
    return true;
}

bool ScreenshotScript::PlayBattle(engine::Runtime& runtime, int spins, std::string& error) {
    if (!WaitForHome(runtime)) {
        error = "--scene battle: the home screen did not come";
        return false;
    }
    auto inFirstRound = [] {
        const BattleManager* battle = Battle();
        return ShownView("BattleMainUIContent") != nullptr && battle != nullptr && battle->BattleState() == BattleStateEnum::RoleRound;
    };
    int frame = 0;
    for (; frame < kMaxFramesToBattle && !inFirstRound(); ++frame) {
        // The splash advertisement over the home screen takes the first presses; a player presses
        // the battle button again until the battle loads.
        const SceneMagr* scenes = SceneMagr::Ins();
        if (frame % kRetapFrames == 0 && ShownView("HomeMainUIContent") != nullptr && scenes != nullptr && !scenes->loading)
            BattleScreenPlayer::Tap(BattleScreenPlayer::UiNode("HomeMainUIView/Bottom/BattleButton"));
        // The opening comic of a first battle is tapped through panel by panel.
        if (frame % kComicTapFrames == kComicTapFrames - 1 && ShownView("OpeningComicUIContent") != nullptr)
            BattleScreenPlayer::Tap(BattleScreenPlayer::UiNode("OpeningComicOverView/TapArea"));
        Frame(runtime);
    }
    if (!inFirstRound()) {
        error = "--scene battle: the battle did not reach its first round";
        return false;
    }
    BattleScreenPlayer player;
    const int budget = kMaxFramesPerSpin * (spins + 1);
    for (frame = 0; frame < budget && player.Done().spins < spins; ++frame) {
        const BattleManager* battle = Battle();
        if (battle == nullptr || battle->BattleState() == BattleStateEnum::BattleOver) break;
        player.Step();
        Frame(runtime);
    }
    if (player.Done().spins < spins) {
        error = "--scene battle: the battle ended after " + std::to_string(player.Done().spins) + " of " + std::to_string(spins) + " spins";
        return false;
    }
    return true;
}
