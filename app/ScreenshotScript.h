#pragma once
// ScreenshotScript: what a `--screenshot` run does before its frames are counted. With
// `--open NAME` it plays the game until the home screen is shown (the splash advertisement gone)
// and then presses the home
// screen's button that opens that dialog, as a player would; the screenshot's frames then run
// (the dialog's entrance plays) and the last one is the picture. With `--scene battle` it
// presses the home screen's battle button, taps through the opening comic when it comes, waits
// for the battle's first round and lets the built-in player (BattleScreenPlayer) play until it
// has pressed the spin button `--spins` times; the frames then run on from that press (the spin
// presentation plays) with nobody acting. Before its first spin the player is given each
// `--rune` in turn as its chosen rune (as the debug console's add-rune command gives it) and
// places it on a lit cell, as after an offer. With `--wait-for NAME` the play stops instead at
// the first frame in which an effect visual of that name is shown (the player spins at most
// `--spins` times, then only waits), so the frames start with the effect in flight. Without
// `--open` or `--scene`, nothing.
//
// Everything runs on fixed 1/60 s frames with asynchronous loads finished between frames, so
// with the same seed the picture is the same on every run.

#include <string>
#include <string_view>
#include <vector>

#include "app/LaunchOptions.h"

namespace engine {
class Runtime;
}

class ScreenshotScript {
public:
    // Frames the game may take to reach the home screen.
    static constexpr int kMaxFramesToHome = 60 * 30;
    // Frames the game may take from the home screen to the battle's first round.
    static constexpr int kMaxFramesToBattle = 60 * 60;
    // Frames the built-in player may take for each spin (offers, placing, items, the spin itself).
    static constexpr int kMaxFramesPerSpin = 60 * 40;
    // Spins a fresh profile's first-battle tutorial may take before a given rune can be placed.
    static constexpr int kSpinsForTheTutorial = 8;

    // What the built-in player does in the battle before the frames run.
    struct BattlePlan {
        int spins = 0;
        std::vector<int> runes;
        std::string waitFor;
    };

    explicit ScreenshotScript(const LaunchOptions& options)
        : _openDialog(options.openDialog), _scene(options.scene), _plan{options.spins.value_or(0), options.runes, options.waitFor} {}

    // False with `error` for an unknown dialog name or a screen that never came.
    bool Prepare(engine::Runtime& runtime, std::string& error) const;

    // The names --open takes, in the order --help lists them.
    static std::vector<std::string_view> DialogNames();

    // Plays from the home screen into a battle, places the plan's runes and plays on until
    // `spins` spins were pressed (or, with `waitFor`, until that visual shows); false with
    // `error` when the battle does not come, a rune id is unknown, or the battle ends (or the
    // visual never shows) first. Used by --scene battle and by the battle screen's tests.
    static bool PlayBattle(engine::Runtime& runtime, const BattlePlan& plan, std::string& error);
    static bool PlayBattle(engine::Runtime& runtime, int spins, std::string& error) {
        BattlePlan plan;
        plan.spins = spins;
        return PlayBattle(runtime, plan, error);
    }

private:
    bool OpenDialog(engine::Runtime& runtime, std::string& error) const;

    std::string _openDialog;
    std::string _scene;
    BattlePlan _plan;
};
