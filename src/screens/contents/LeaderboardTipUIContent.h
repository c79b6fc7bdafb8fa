#pragma once
// The request to show a one-line leaderboard notice (LeaderboardTipDialogView) over the name
// dialog: the text with id TextId (2010006 bad length, 2010007 name taken, 2010008 name refused)
// and a button that closes it.

#include <string_view>

#include "framework/ui/AbsUIContent.h"

class LeaderboardTipUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    explicit LeaderboardTipUIContent(int textId) : TextId(textId) {}

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "LeaderboardTipUIContent"; }

    int TextId;
};
