#include "app/ScreenshotScript.h"

#include <array>

#include "debug/DebugConsoleWindow.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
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

Orvel::UIFramework::UIView* HomeView() {
    return Orvel::UIFramework::UIManager::Ins().FindDisplayUIViewByClassName("HomeMainUIContent");
}

// An advertisement (the splash one at start) covers the screen.
bool AdvertisementShown(const engine::Runtime& runtime) {
    for (const engine::Node* root : runtime.Roots()) {
        if (root != nullptr && !root->IsDestroyed() && root->GetComponent<SimulatedAdOverlay>() != nullptr) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string_view> ScreenshotScript::DialogNames() {
    std::vector<std::string_view> names;
    for (const HomeDialog& dialog : kHomeDialogs) names.push_back(dialog.name);
    return names;
}

bool ScreenshotScript::Prepare(engine::Runtime& runtime, std::string& error) const {
    if (_openDialog.empty()) return true;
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
    const bool home = runtime.RunHeadlessUntil(
        [&runtime] {
            engine::Assets::WaitUntilWorkerIdle();
            return HomeView() != nullptr && !AdvertisementShown(runtime);
        },
        kMaxFramesToHome);
    if (home && wanted->open != nullptr) {
        if (wanted->open()) return true;
        error = "--open " + _openDialog + ": it could not be opened (see the log)";
        return false;
    }
    engine::Node* node = home ? HomeView()->GetNode().Find(std::string(wanted->button)) : nullptr;
    engine::Button* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        error = "--open " + _openDialog + ": the home screen did not show its button " + std::string(wanted->button);
        return false;
    }
    button->Press();
    return true;
}
