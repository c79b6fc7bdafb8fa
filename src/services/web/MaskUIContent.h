#pragma once
// The request to show the input-blocking mask (View/BlockView/MaskBlockView) while a web request
// runs: a transparent full-screen layer above every dialog that swallows touches. WebHelper
// pushes one per masked request and pops it when the request ends, however it ends.

#include <string_view>

#include "framework/ui/AbsUIContent.h"

class MaskUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::BlockView; }
    std::string_view ClassName() const override { return "MaskUIContent"; }
};
