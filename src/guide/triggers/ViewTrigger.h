#pragma once
// ViewTrigger: fires when the step's screen is shown (ViewDisplay) or closed (ViewDisable).
// With trigger argument 0 and the screen already in that state the trigger fires at once on
// Start and does not listen; otherwise it listens to UIManager's OnViewDisplay / OnViewDisable
// for a content of the screen's class name. It remembers the name it listens for (empty: not
// listening), so it never listens twice.

#include <string>

#include "guide/triggers/BaseTrigger.h"

namespace Orvel::UIFramework {
class AbsUIContent;
}

class ViewTrigger final : public BaseTrigger {
public:
    ViewTrigger(const ConfigData::Conf_Guide_Guide_Struct& data, std::function<void()> onTrigger, bool onDisplay);
    ~ViewTrigger() override;

    // Fires at once or begins listening (see above); called once, by the factory.
    void Start();
    void ClearListener() override;
    void HandleListener() override;
    bool Listening() const override { return !_viewName.empty(); }

private:
    void OnView(Orvel::UIFramework::AbsUIContent& content);

    const bool _onDisplay;
    std::string _viewName;
};
