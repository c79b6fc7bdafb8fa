/*
 * Answers dialogs without a screen and writes the view templates that lead to this component.
 * Installing comes first: it registers the component type, then writes a small JSON template for
 * each dialog name. When such a view is displayed, it starts a routine that waits and then passes
 * the content to the player, or pops it when there is none.
 */
#include "app/simulator/SimulatedDialogView.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/simulator/SimulatedPlayer.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiFrameworkComponents.h"

using Orvel::UIFramework::AbsUIContent;
using Orvel::UIFramework::UIContentPtr;

void SimulatedDialogView::Display(const UIContentPtr& uiContent) {
    UIView::Display(uiContent);
    StartRoutine(AnswerLater(uiContent));
}

engine::Routine SimulatedDialogView::AnswerLater(UIContentPtr content) {
    co_await engine::Wait::Seconds(SimulatedPlayer::ThinkSeconds);
    // The content may have begun to close during the wait; answering it then would run its
    // callbacks on a dialog that is already leaving.
    if (content->popping) co_return;
    if (SimulatedPlayer* player = SimulatedPlayer::Find()) player->Answer(content);
    else Orvel::UIFramework::UIManager::Pop<AbsUIContent>(content);
}

const std::vector<std::string_view>& SimulatedDialogs::ViewNames() {
    static const std::vector<std::string_view> names = {"SelectRuneDialogView", "ObtainPropsDialogView", "CommonYesNoDialogView",
                                                        "LeaderboardVerifyNameDialogView", "LeaderboardDialogView"};
    return names;
}

bool SimulatedDialogs::Install(engine::ComponentRegistry& registry, const std::string& folder, std::string& error) {
    Orvel::UIFramework::RegisterView<SimulatedDialogView>(registry, SimulatedDialogView::TypeName);
    const std::filesystem::path dir = std::filesystem::path(folder) / "View" / "DialogView";
    std::error_code ec;
    // A folder that already exists is not an error here, and the error code form reports failure
    // without throwing.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    for (std::string_view name : ViewNames()) {
        const nlohmann::json view = {{"name", std::string(name)},
                                     {"layer", "UI"},
                                     {"components", nlohmann::json::array({{{"type", "Canvas"}}, {{"type", SimulatedDialogView::TypeName}}})}};
        const std::filesystem::path file = dir / (std::string(name) + ".json");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << view.dump(2) << '\n';
        // Also catches a file that could not be opened, since writing to such a stream leaves it
        // failed.
        if (!out) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}
