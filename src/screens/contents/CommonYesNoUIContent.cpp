/*
 * Builds the request for a yes/no dialog; the constructor taking text ids turns them into strings
 * and delegates to the one that stores them.
 */
#include "screens/contents/CommonYesNoUIContent.h"

#include "config/LanguageMagr.h"

// Texts are looked up here, so a later language change does not reach this request. With noID 0
// there is no lookup and noString stays nullopt.
CommonYesNoUIContent::CommonYesNoUIContent(std::string content, std::function<void(bool)> callback, int yesID, int noID,
                                           bool yesIsADBtn)
    : CommonYesNoUIContent(std::move(content), std::move(callback), LanguageMagr::Id2Text(yesID),
                           noID != 0 ? std::optional<std::string>(LanguageMagr::Id2Text(noID)) : std::nullopt, yesIsADBtn) {}

CommonYesNoUIContent::CommonYesNoUIContent(std::string content, std::function<void(bool)> callback, std::string yesString,
                                           std::optional<std::string> noString, bool yesIsADBtn)
    : content(std::move(content)),
      yesString(std::move(yesString)),
      yesIsADBtn(yesIsADBtn),
      noString(std::move(noString)),
      callback(std::move(callback)) {}
