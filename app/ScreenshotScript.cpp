/*
 * Steps a headless game to the moment from which a screenshot's frames should run. Prepare takes
 * one of two routes, a home screen dialog or a battle, and both first wait until the home view is
 * active with no advertisement over it. The battle route has stages that must keep their order:
 * reach the first role round, hand over the planned runes one at a time, then spin. One player
 * object serves the last two stages, so its running totals are compared with a value noted
 * beforehand. Waits are limited in frames, and a failure returns false with a message that starts
 * with the option concerned.
 */
#include "app/ScreenshotScript.h"

#include <array>

#include "app/BattleScreenPlayer.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/TablestoreSingle.h"
#include "core/battle/BattleManager.h"
#include "core/effect/EffectExecutor.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "debug/DebugConsoleWindow.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "framework/scene/SceneMagr.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIView.h"
#include "guide/GuideMagr.h"
#include "services/ad/SimulatedAdOverlay.h"

namespace {

bool OpenDebugConsole() { return Orvel::DebugConsoleWindow::Open() != nullptr; }

struct HomeDialog {
    std::string_view name;
    // The button of the home view that opens it; empty: `open` opens it.
    std::string_view button;
    // When set, it is called once the home screen is up and `button` is not looked up at all.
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
// The battle button is pressed on frames 0, 30, 60 and so on while the home view stays up; the
// comic's taps use the same counter and fall on frames 44, 89, 134.
constexpr int kRetapFrames = 30;

// Null both when no such view is found and when its node is inactive, so a non-null result means
// the view is active.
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

// Null when no battle exists; HasIns is asked first so that Ins is not called without an instance.
BattleManager* Battle() { return BattleManager::HasIns() ? BattleManager::Ins() : nullptr; }

// No executor counts as idle. Otherwise the running effect, a pending start and the queue must all
// be clear, since a queued effect can be waiting while nothing executes.
bool EffectsIdle() {
    const EffectExecutor* executor = EffectExecutor::HasIns() ? EffectExecutor::Ins() : nullptr;
    return executor == nullptr || (!executor->IsExecuting() && !executor->IsStartPending() && executor->QueuedCount() == 0);
}

// Depth-first search for an exact name. An inactive or destroyed node ends its whole branch, so a
// match under a hidden parent does not count.
bool ShownBelow(const engine::Node& node, std::string_view name) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return false;
    if (node.Name() == name) return true;
    for (int i = 0; i < node.ChildCount(); ++i) {
        if (ShownBelow(node.Child(i), name)) return true;
    }
    return false;
}

// An active node of that name anywhere on screen (the effect visuals are named after their asset).
bool VisualShown(const engine::Runtime& runtime, std::string_view name) {
    for (const engine::Node* root : runtime.Roots()) {
        if (root != nullptr && ShownBelow(*root, name)) return true;
    }
    return false;
}

// Loads are finished before the step, so the number of frames something takes does not depend on
// how fast the worker ran.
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

// A dialog takes precedence when both a dialog and a scene are set.
bool ScreenshotScript::Prepare(engine::Runtime& runtime, std::string& error) const {
    if (!_openDialog.empty()) return OpenDialog(runtime, error);
    if (_scene == "battle") return PlayBattle(runtime, _plan, error);
    return true;
}

bool ScreenshotScript::OpenDialog(engine::Runtime& runtime, std::string& error) const {
    const HomeDialog* wanted = nullptr;
    for (const HomeDialog& dialog : kHomeDialogs) {
        if (dialog.name == _openDialog) wanted = &dialog;
    }
    // The name is checked before a single frame runs, so a mistyped one is answered at once with
    // the list of valid names.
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
    // The node stays null if home was not reached, so that case and a missing button end in the
    // same message.
    engine::Node* node = home ? ShownView("HomeMainUIContent")->GetNode().Find(std::string(wanted->button)) : nullptr;
    engine::Button* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        error = "--open " + _openDialog + ": the home screen did not show its button " + std::string(wanted->button);
        return false;
    }
    button->Press();
    return true;
}

bool ScreenshotScript::PlayBattle(engine::Runtime& runtime, const BattlePlan& plan, std::string& error) {
    // Ids are checked up front, before the wait for home. Without a rune table, every id counts as
    // unknown.
    const auto* runeTable = ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins();
    for (const int id : plan.runes) {
        if (runeTable == nullptr || runeTable->Item(id) == nullptr) {
            error = "--rune: no rune with id " + std::to_string(id);
            return false;
        }
    }
    if (!WaitForHome(runtime)) {
        error = "--scene battle: the home screen did not come";
        return false;
    }
    // Both the view and the model must be ready: the view active and the battle in its role round.
    auto inFirstRound = [] {
        const BattleManager* battle = Battle();
        return ShownView("BattleMainUIContent") != nullptr && battle != nullptr && battle->BattleState() == BattleStateEnum::RoleRound;
    };
    int frame = 0;
    for (; frame < kMaxFramesToBattle && !inFirstRound(); ++frame) {
        // The splash advertisement over the home screen takes the first presses; a player presses
        // the battle button again until the battle loads.
        const SceneMagr* scenes = SceneMagr::Ins();
        // No press while a scene loads, so a tap that took effect is not followed by another
        // during the load.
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
    const bool waiting = !plan.waitFor.empty();
    // Stays false when no visual was asked for, so the loops below can test it in either case.
    auto arrived = [&] { return waiting && VisualShown(runtime, plan.waitFor); };
    auto battleOver = [] {
        const BattleManager* battle = Battle();
        return battle == nullptr || battle->BattleState() == BattleStateEnum::BattleOver;
    };

    for (const int id : plan.runes) {
        // Given between spins, like the console's command: in the role round with nothing chosen,
        // and not while the tutorial guides (on a fresh profile the player plays it first).
        bool given = false;
        // Noted again at the hand-over: if the player has placed 2 runes by then, the third
        // placement completes this id, and one made earlier, as in the tutorial, does not.
        int placedBefore = player.Done().runesPlaced;
        auto placed = [&] { return given && player.Done().runesPlaced > placedBefore; };
        // Each rune gets its own 2400 × 8 = 19200 frames, enough for a tutorial to be played
        // before the first one.
        for (frame = 0; frame < kMaxFramesPerSpin * kSpinsForTheTutorial && !arrived() && !placed(); ++frame) {
            // Must come before the use of Battle() below: a missing battle also counts as over, so
            // the pointer is not null past this line.
            if (battleOver()) break;
            RunePlatform* platform = RunePlatform::Current();
            const bool guiding = GuideMagr::Ins().Guiding();
            if (!given && !guiding && platform != nullptr && Battle()->BattleState() == BattleStateEnum::RoleRound &&
                EffectsIdle() && platform->SelectingRune() == nullptr) {
                platform->SetSelectingRune(std::make_shared<BaseRune>(id));
                given = true;
                placedBefore = player.Done().runesPlaced;
            }
            // Spinning is allowed here only while the tutorial guides; otherwise the player could
            // spin before the given rune is placed.
            player.Step(guiding);
            Frame(runtime);
        }
        // The awaited visual ends everything, even with runes still to be given.
        if (arrived()) return true;
        if (!placed()) {
            error = "--rune " + std::to_string(id) + ": the player found no cell for it";
            return false;
        }
    }

    // The spins asked for come after the given runes (and a tutorial played before them).
    const int spinsBefore = player.Done().spins;
    // Counted from the noted total: after 2 tutorial spins, a plan of 3 runs until the total is 5.
    auto spinsLeft = [&] { return player.Done().spins - spinsBefore < plan.spins; };
    // One spin's share is added: 3 spins get 2400 × 4 = 9600 frames, and a plan of 0 spins still
    // leaves 2400 for an awaited visual to appear.
    const int budget = kMaxFramesPerSpin * (plan.spins + 1);
    // Without an awaited visual the loop stops as soon as the last spin is counted; with one it
    // goes on, the player no longer spinning.
    for (frame = 0; frame < budget && !arrived() && (waiting || spinsLeft()); ++frame) {
        if (battleOver()) break;
        player.Step(spinsLeft());
        Frame(runtime);
    }
    if (waiting) {
        if (arrived()) return true;
        error = "--wait-for " + plan.waitFor + ": not shown within " + std::to_string(plan.spins) + " spins";
        return false;
    }
    if (spinsLeft()) {
        error = "--scene battle: the battle ended after " + std::to_string(player.Done().spins - spinsBefore) + " of " + std::to_string(plan.spins) + " spins";
        return false;
    }
    return true;
}
