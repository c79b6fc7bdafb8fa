#pragma once
// The request to show the opening comic (OpeningComicOverView) before the first battle. OnClose
// runs once when the comic has ended (the comic scene loads the battle from it); may be empty.

#include <functional>
#include <string_view>
#include <utility>

#include "framework/ui/AbsUIContent.h"

class OpeningComicUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    explicit OpeningComicUIContent(std::function<void()> onClose = {}) : OnClose(std::move(onClose)) {}

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::OverView; }
    std::string_view ClassName() const override { return "OpeningComicUIContent"; }

    const std::function<void()> OnClose;
};
