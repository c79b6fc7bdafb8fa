/*
 * Builds the request for a titled yes/no dialog; both constructors end in the one taking ready
 * strings, so the members are set in one place.
 */
#include "screens/dialog/CommonYesNoHasTitleUIContent.h"

#include <utility>

#include "config/LanguageMagr.h"

// The yes text is always looked up, while noID 0 skips the lookup and passes nullopt rather than
// the text of id 0.
CommonYesNoHasTitleUIContent::CommonYesNoHasTitleUIContent(std::string title, std::string content,
                                                           std::function<void(bool)> callback, int yesID, int noID,
                                                           bool yesIsADBtn)
    : CommonYesNoHasTitleUIContent(std::move(title), std::move(content), std::move(callback), LanguageMagr::Id2Text(yesID),
                                   noID != 0 ? std::optional<std::string>(LanguageMagr::Id2Text(noID)) : std::nullopt,
                                   yesIsADBtn) {}

// Parameters share the members' names: inside the parentheses the name means the parameter, which
// is moved from and must not be read afterwards.
CommonYesNoHasTitleUIContent::CommonYesNoHasTitleUIContent(std::string title, std::string content,
                                                           std::function<void(bool)> callback, std::string yesString,
                                                           std::optional<std::string> noString, bool yesIsADBtn)
    : title(std::move(title)),
      content(std::move(content)),
      yesString(std::move(yesString)),
      yesIsADBtn(yesIsADBtn),
      noString(std::move(noString)),
      callback(std::move(callback)) {}
