#pragma once
// The stand-in view of every dialog the battle opens, for headless runs: shown like any dialog
// view, it waits SimulatedPlayer::ThinkSeconds of game time and then hands its content to the
// SimulatedPlayer of the Runtime, which answers through the content's own contract (callbacks,
// selecting rune, pop) exactly as the real dialog would. Without a player the content is popped
// unanswered.
//
// SimulatedDialogs::Install writes one template per dialog view name, each holding only this
// component, into a folder that the caller puts first among the asset roots, so the simulator's
// dialogs win over any real view assets.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/ui/UIView.h"

namespace engine {
class ComponentRegistry;
}

class SimulatedDialogView : public Orvel::UIFramework::UIView {
public:
    static constexpr const char* TypeName = "SimulatedDialogView";

    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    // Device keys are not pressed in a simulation.
    bool OnDeviceClickBack() override { return true; }

private:
    engine::Routine AnswerLater(Orvel::UIFramework::UIContentPtr content);
};

class SimulatedDialogs {
public:
    // The dialog views the battle can open.
    static const std::vector<std::string_view>& ViewNames();
    // Registers SimulatedDialogView and writes the templates under `folder`/View/DialogView.
    static bool Install(engine::ComponentRegistry& registry, const std::string& folder, std::string& error);
};
