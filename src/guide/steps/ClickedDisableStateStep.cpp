/*
 * Swaps a button's click actions for a talk bubble and, in a later step, swaps them back. The two
 * steps share no object, so the taken listeners wait in a static table keyed by the button's
 * address. Execute picks the direction from disableOriginClick, and both directions end in the
 * base Execute.
 */
#include "guide/steps/ClickedDisableStateStep.h"

#include <map>
#include <string>
#include <vector>

#include "config/LanguageMagr.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "framework/common/Logger.h"
#include "framework/ui/UIManager.h"
#include "guide/GuideUtils.h"
#include "guide/overlay/GuideTalkUIContent.h"

namespace {

struct TakenClick {
    engine::Weak<engine::Button> button;
    std::vector<engine::UiEvent<>::Listener> listeners;
};

// The click actions taken from buttons, by button.
std::map<const engine::Button*, TakenClick>& TakenClicks() {
    static std::map<const engine::Button*, TakenClick> taken;
    // The static's initialisation registers the clearing function once, on the first call.
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(+[] { TakenClicks().clear(); });
    return taken;
}

}  // namespace

void ClickedDisableStateStep::Execute() {
    const auto self = shared_from_this();
    const std::string id = std::to_string(Data().id());
    engine::Node* obj = GuideUtils::GetObj(Data());
    engine::Button* button = obj != nullptr ? obj->GetComponent<engine::Button>() : nullptr;
    if (obj == nullptr) {
        Logger::Error("视图物体为空,引导ID: " + id);
    } else if (button == nullptr) {
        Logger::Error("obj没有Button组件,引导ID: " + id);
    } else if (Data().disableOriginClick()) {
        // The listeners are saved before the next line removes them.
        TakenClicks()[button] = TakenClick{button, button->onClick.Listeners()};
        button->onClick.RemoveAllListeners();
        const std::string text = LanguageMagr::Id2Text(Data().content());
        // The lambda holds the finished text and not the step, so clicks keep working after the
        // step is gone.
        button->onClick.AddListener([text] { Orvel::UIFramework::UIManager::Push(std::make_shared<GuideTalkUIContent>(text)); });
    } else {
        const auto found = TakenClicks().find(button);
        // A new button can get the address of a destroyed one; the weak handle tells them apart,
        // so old actions don't land on the wrong button.
        if (found == TakenClicks().end() || found->second.button.Get() != button) {
            Logger::Error("没有在引导中禁用这个按钮!!");
        } else {
            button->onClick.RemoveAllListeners();
            for (const auto& listener : found->second.listeners) button->onClick.AddListener(listener);
        }
        if (found != TakenClicks().end()) TakenClicks().erase(found);
    }
    // Also after a fault: the step's mask must come down, or the screen stays blocked.
    BaseStep::Execute();
}
