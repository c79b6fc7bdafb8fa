#pragma once
// The request to show the battle screen (BattleMainUIView), pushed by the battle scene's
// controller. The view is rebuilt for every battle (it is destroyed when it closes). It carries
// the battle's presentation, which the screen fills with its cell and item views; the scene
// controller owns it and outlives the view.

#include <string_view>

#include "framework/ui/AbsUIContent.h"

class BattleScreenPresentation;

class BattleMainUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    explicit BattleMainUIContent(BattleScreenPresentation* presentation = nullptr) : Presentation(presentation) {}
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::UIView; }
    std::string_view ClassName() const override { return "BattleMainUIContent"; }

    // Null for a preloaded view that shows no battle yet.
    BattleScreenPresentation* const Presentation;
};
