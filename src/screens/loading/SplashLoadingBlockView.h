#pragma once
// SplashLoadingBlockView: the splash overlay (SplashLoadingUIContent) — the game's logo over the
// start-up background, blocking input. Its entry clip plays by itself when the view becomes
// active (the Animation player plays its default clip automatically); the view only times it:
// when the clip named `enterName` has had its length, EnterAnimEnd runs the callbacks the splash
// scene attached (the splash advertisement, then the home scene). Closing hides it at once.
//
// Template "View/BlockView/SplashLoadingBlockView": an Animation on the root holding the entry
// clip; property "enterName" (default "SplashEnter").

#include <string>

#include "framework/ui/UIView.h"

namespace engine {
class Animation;
}

class SplashLoadingBlockView final : public Orvel::UIFramework::UIView {
public:
    std::string enterName = "SplashEnter";
    engine::Animation* anim = nullptr;

    void PlayEnterAnim(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void ReadProperties(engine::PropertyReader& reader) override;

protected:
    void Awake() override;
};
