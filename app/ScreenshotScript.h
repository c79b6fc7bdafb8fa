#pragma once
// ScreenshotScript: what a `--screenshot` run does before its frames are counted. With
// `--open NAME` it plays the game until the home screen is shown (the splash advertisement gone)
// and then presses the home
// screen's button that opens that dialog, as a player would; the screenshot's frames then run
// (the dialog's entrance plays) and the last one is the picture. Without it, nothing.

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

    explicit ScreenshotScript(const LaunchOptions& options) : _openDialog(options.openDialog) {}

    // False with `error` for an unknown dialog name or a home screen that never came.
    bool Prepare(engine::Runtime& runtime, std::string& error) const;

    // The names --open takes, in the order --help lists them.
    static std::vector<std::string_view> DialogNames();

private:
    std::string _openDialog;
};
