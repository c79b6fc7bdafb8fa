#pragma once
// The request to show the press-and-hold details panel of one or more runes (the machine's cells,
// the battle screen's rune panel, the offered runes). Pushed when the press starts and popped
// when it ends; ShowToUp places the panel above the finger. The content shares the runes while
// the panel is shown.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ui/AbsUIContent.h"

class BaseRune;

class RuneDetailsUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    RuneDetailsUIContent(bool showToUp, std::vector<std::shared_ptr<BaseRune>> runeArray)
        : ShowToUp(showToUp), RuneArray(std::move(runeArray)) {}

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "RuneDetailsUIContent"; }

    bool ShowToUp;
    std::vector<std::shared_ptr<BaseRune>> RuneArray;
};
