#pragma once
// The request to open the name dialog for a new best pass count. The dialog submits the typed name
// with PassCount to the leaderboard and, once the server accepted it (the profile then holds the
// new name and best), calls OnClose(true); closing it without submitting calls OnClose(false).

#include <functional>
#include <string_view>

#include "framework/ui/AbsUIContent.h"

class LeaderboardVerifyNameUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    LeaderboardVerifyNameUIContent(int passCount, std::function<void(bool)> onClose)
        : PassCount(passCount), OnClose(std::move(onClose)) {}

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "LeaderboardVerifyNameUIContent"; }

    int PassCount;
    // May be empty.
    std::function<void(bool)> OnClose;
};
