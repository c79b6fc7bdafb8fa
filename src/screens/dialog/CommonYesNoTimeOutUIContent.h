#pragma once
// The request to open the yes/no dialog with a countdown (CommonYesNoTimeOutDialogView): it shows
// TimeOut, …, 2, 1 at one-second steps and answers no by itself when the count reaches zero.
// The answer comes back through `callback` (true = yes) before the dialog closes. Built from
// text ids (noID 0 = no "no" button) or from ready strings. Fixed by the constructor.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ui/AbsUIContent.h"

class CommonYesNoTimeOutUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    // yesString = Id2Text(yesID); noString = Id2Text(noID) when noID ≠ 0, otherwise none.
    CommonYesNoTimeOutUIContent(std::string content, std::function<void(bool)> callback, int yesID, int noID,
                                int32_t timeOut = 0, bool yesIsADBtn = false);
    CommonYesNoTimeOutUIContent(std::string content, std::function<void(bool)> callback, std::string yesString,
                                std::optional<std::string> noString, int32_t timeOut = 0, bool yesIsADBtn = false);

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "CommonYesNoTimeOutUIContent"; }

    const std::string content;
    const std::string yesString;
    const bool yesIsADBtn;
    const std::optional<std::string> noString;
    // Whole seconds of the countdown.
    const int32_t TimeOut;
    const std::function<void(bool)> callback;
};
