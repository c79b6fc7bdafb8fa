#pragma once
// The request to open the leaderboard dialog. ShowBottom (after a battle) adds the home and
// restart buttons, and closing the dialog then returns to the home scene.

#include <string_view>

#include "framework/ui/AbsUIContent.h"

class LeaderboardUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    explicit LeaderboardUIContent(bool showBottom) : ShowBottom(showBottom) {}

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "LeaderboardUIContent"; }

    bool ShowBottom;
};
