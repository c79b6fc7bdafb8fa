#pragma once
// The request to show the battle screen (BattleMainUIView), pushed by the battle scene's
// controller. The view is rebuilt for every battle (it is destroyed when it closes).

#include <string_view>

#include "framework/ui/AbsUIContent.h"

class BattleMainUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::UIView; }
    std::string_view ClassName() const override { return "BattleMainUIContent"; }
};
