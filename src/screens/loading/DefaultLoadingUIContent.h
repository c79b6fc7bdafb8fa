#pragma once
// The request to show the loading overlay (DefaultLoadingBlockView) that blocks input while the battle scene loads.

#include <string_view>

#include "framework/ui/AbsUIContent.h"

class DefaultLoadingUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::BlockView; }
    std::string_view ClassName() const override { return "DefaultLoadingUIContent"; }
};
