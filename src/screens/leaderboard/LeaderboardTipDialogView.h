#pragma once
// LeaderboardTipDialogView: a leaderboard notice (LeaderboardTipUIContent) — its text and a button
// that closes it (so does the back key). Template "View/DialogView/LeaderboardTipDialogView":
//   Panel/Text            Text    text
//   Panel/OkButton        Button  → Close

#include "engine/core/Weak.h"
#include "framework/ui/AnimUIView.h"

namespace engine {
class Text;
}

class LeaderboardTipDialogView final : public Orvel::UIFramework::AnimUIView {
public:
    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void Close();

    engine::Weak<engine::Text> text;

protected:
    void Awake() override;
};
