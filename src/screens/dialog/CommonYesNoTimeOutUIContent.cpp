/*
 * Builds the request for a yes/no dialog with a countdown; ids become strings in the first
 * constructor, which hands everything to the second.
 */
#include "screens/dialog/CommonYesNoTimeOutUIContent.h"

#include <utility>

#include "config/LanguageMagr.h"

// With noID 0 the request carries no no-text, yet the dialog still answers no when the countdown
// runs out.
CommonYesNoTimeOutUIContent::CommonYesNoTimeOutUIContent(std::string content, std::function<void(bool)> callback, int yesID,
                                                         int noID, int32_t timeOut, bool yesIsADBtn)
    : CommonYesNoTimeOutUIContent(std::move(content), std::move(callback), LanguageMagr::Id2Text(yesID),
                                  noID != 0 ? std::optional<std::string>(LanguageMagr::Id2Text(noID)) : std::nullopt,
                                  timeOut, yesIsADBtn) {}

// timeOut is stored unchanged; the dialog uses it both as the first number shown and as the
// timer's length.
CommonYesNoTimeOutUIContent::CommonYesNoTimeOutUIContent(std::string content, std::function<void(bool)> callback,
                                                         std::string yesString, std::optional<std::string> noString,
                                                         int32_t timeOut, bool yesIsADBtn)
    : content(std::move(content)),
      yesString(std::move(yesString)),
      yesIsADBtn(yesIsADBtn),
      noString(std::move(noString)),
      TimeOut(timeOut),
      callback(std::move(callback)) {}
