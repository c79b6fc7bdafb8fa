#pragma once
// The request for the guide's plain full-screen blocker (View/BlockView/GuideMaskBlockView): it is
// up between a step's trigger and its overlay, for the step's delay.

#include <string_view>

#include "framework/ui/AbsUIContent.h"

class GuideMaskUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::BlockView; }
    std::string_view ClassName() const override { return "GuideMaskUIContent"; }
};
