#pragma once
// The request to open the yes/no dialog with a title (CommonYesNoHasTitleDialogView): a question
// (or, without a no text, a one-button message) under a heading. The answer comes back through
// `callback` (true = yes) before the dialog closes. Built from text ids (looked up in the
// language table; noID 0 = no "no" button) or from ready strings. Fixed by the constructor.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ui/AbsUIContent.h"

class CommonYesNoHasTitleUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    // yesString = Id2Text(yesID); noString = Id2Text(noID) when noID ≠ 0, otherwise none.
    CommonYesNoHasTitleUIContent(std::string title, std::string content, std::function<void(bool)> callback, int yesID,
                                 int noID, bool yesIsADBtn = false);
    CommonYesNoHasTitleUIContent(std::string title, std::string content, std::function<void(bool)> callback,
                                 std::string yesString, std::optional<std::string> noString, bool yesIsADBtn = false);

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "CommonYesNoHasTitleUIContent"; }

    const std::string title;
    const std::string content;
    const std::string yesString;
    // The yes button carries the video icon (the answer starts a rewarded video).
    const bool yesIsADBtn;
    // None (or empty): a one-button message.
    const std::optional<std::string> noString;
    // May be empty.
    const std::function<void(bool)> callback;
};
