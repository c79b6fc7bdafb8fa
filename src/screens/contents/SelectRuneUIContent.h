#pragma once
// The request to open the rune selection dialog. With no RuneList the dialog makes its own random
// offer of three and allows refreshes; with a list (an effect's own offer) it shows exactly those
// runes. A pick becomes the platform's selecting rune (RunePlatform::SetSelectingRune), a skip
// clears it (SetSelectingRuneToNull); in both cases the dialog closes itself and then calls
// OnClose. The caller reads the result from RunePlatform::Current()->SelectingRune().

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/AbsUIContent.h"

class BaseRune;

class SelectRuneUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    SelectRuneUIContent(std::string title, std::optional<std::vector<std::shared_ptr<BaseRune>>> runeList,
                        std::function<void()> onClose)
        : Title(std::move(title)), RuneList(std::move(runeList)), OnClose(std::move(onClose)) {}

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "SelectRuneUIContent"; }

    std::string Title;
    // None: a random offer made by the dialog.
    std::optional<std::vector<std::shared_ptr<BaseRune>>> RuneList;
    // Called after the dialog closed (may be empty).
    std::function<void()> OnClose;
};
