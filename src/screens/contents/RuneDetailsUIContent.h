#pragma once
// The request to show the press-and-hold panel that describes runes (RuneDetailsDialogView):
// pushed when a press on a rune has lasted long enough, popped (UIManager::Pop with this content)
// when the finger is lifted. The panel follows the finger while it is shown:
//   showToUp true   centred above the finger, 118 units plus half its height higher (the
//                   machine's cells, the battle screen's rune panel);
//   showToUp false  against the screen edge away from the finger, at the finger's height (the
//                   offered runes of the selection dialog).
// One item per rune, in order. All members are fixed by the constructor.

#include <memory>
#include <string_view>
#include <vector>

#include "framework/ui/AbsUIContent.h"

class BaseRune;

class RuneDetailsUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    RuneDetailsUIContent(bool showToUp, std::vector<std::shared_ptr<BaseRune>> runeArray)
        : ShowToUp(showToUp), RuneArray(std::move(runeArray)) {}

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "RuneDetailsUIContent"; }

    const bool ShowToUp;
    const std::vector<std::shared_ptr<BaseRune>> RuneArray;
};
