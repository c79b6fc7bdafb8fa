/*
 * Derives a content's view name and template path from its class name and layer, and runs or
 * queues callbacks for the end of its animations.
 */
#include "framework/ui/AbsUIContent.h"

#include "framework/common/TextFormat.h"

namespace Orvel::UIFramework {

int AbsUIContent::Priority() const { return static_cast<int>(ContentType()); }

const std::string& AbsUIContent::ViewResPath() {
    if (_resPath.empty()) _resPath = TextFormat::Format("View/{0}/{1}", UIContentTypeName(ContentType()), UIViewName());
    return _resPath;
}

std::string AbsUIContent::UIViewName() const {
    std::string name(ClassName());
    constexpr std::string_view suffix = "UIContent";
    const std::string_view typeName = UIContentTypeName(ContentType());
    // For "LeaderboardUIContent" in DialogView the match is at 11; the search resumes at 11 + 10 =
    // 21, the end of the new name, and stops.
    for (std::size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at + typeName.size()))
        name.replace(at, suffix.size(), typeName);
    return name;
}

void AbsUIContent::AddEnterAnimEndCallback(AnimEndCallback callback) {
    // Once the flag is set, the callback runs before this call returns and is not stored.
    if (enter) callback(*this);
    else enterAnimEndCallback.push_back(std::move(callback));
}

void AbsUIContent::AddExitAnimEndCallback(AnimEndCallback callback) {
    if (exit) callback(*this);
    else exitAnimEndCallback.push_back(std::move(callback));
}

}  // namespace Orvel::UIFramework
