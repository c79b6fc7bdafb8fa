/*
 * Turns a screen being shown or closed into one guide trigger. Start either fires for a state that
 * already holds or attaches to one of two UIManager events, and OnView then filters by class name.
 * _viewName is both the filter and the listening flag.
 */
#include "guide/triggers/ViewTrigger.h"

#include "config/ConfGuideDataCache.h"
#include "framework/ui/UIManager.h"

using Orvel::UIFramework::UIManager;

ViewTrigger::ViewTrigger(const ConfigData::Conf_Guide_Guide_Struct& data, std::function<void()> onTrigger, bool onDisplay)
    : BaseTrigger(data, std::move(onTrigger)), _onDisplay(onDisplay) {}

ViewTrigger::~ViewTrigger() { ClearListener(); }

void ViewTrigger::Start() {
    const bool open = ConfGuideDataCache::GetView(Data) != nullptr;
    const bool alreadyThere = _onDisplay ? open : !open;
    // An empty argument list or a first argument such as 1 makes the trigger wait for the next
    // event, even if the state already holds.
    const bool fireIfThere = !Data.triggerArgList().empty() && Data.triggerArgList()[0] == 0;
    if (alreadyThere && fireIfThere) {
        Fire();
        return;
    }
    HandleListener();
}

void ViewTrigger::HandleListener() {
    if (Listening()) return;
    const std::string_view name = ConfGuideDataCache::GetViewName(Data);
    // Without a name nothing is attached, and Listening() stays false.
    if (name.empty()) return;
    _viewName = name;
    auto& event = _onDisplay ? UIManager::Ins().OnViewDisplay : UIManager::Ins().OnViewDisable;
    event.Attach(this, &ViewTrigger::OnView);
}

void ViewTrigger::ClearListener() {
    if (!Listening()) return;
    _viewName.clear();
    if (!UIManager::HasIns()) return;
    auto& event = _onDisplay ? UIManager::Ins().OnViewDisplay : UIManager::Ins().OnViewDisable;
    event.Detach(this, &ViewTrigger::OnView);
}

void ViewTrigger::OnView(Orvel::UIFramework::AbsUIContent& content) {
    if (content.ClassName() != _viewName) return;
    Fire();
}
