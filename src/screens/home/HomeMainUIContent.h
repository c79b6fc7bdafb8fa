#pragma once
// The request to show the home screen (HomeMainUIView): the battle, leaderboard and settings buttons.

#include <string_view>

#include "framework/ui/AbsUIContent.h"

class HomeMainUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::UIView; }
    std::string_view ClassName() const override { return "HomeMainUIContent"; }
};
