#pragma once
// The request to show the splash overlay (SplashLoadingBlockView) at program start; the splash scene attaches the
// splash advertisement and the change to the home scene to its enter-animation end.

#include <string_view>

#include "framework/ui/AbsUIContent.h"

class SplashLoadingUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::BlockView; }
    std::string_view ClassName() const override { return "SplashLoadingUIContent"; }
};
