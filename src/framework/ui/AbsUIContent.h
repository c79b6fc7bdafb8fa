#pragma once
// The parameters of one request to open a screen, dialog or overlay. A caller creates a content
// (a subclass), keeps a shared pointer to it if it wants to read results in callbacks, and hands
// it to UIManager::Push; the manager's stack shares ownership until the content is gone (closed
// and its exit animation ended), and the view that shows it holds it while it shows it.
//
// A content class names itself and its layer:
//
//     class LeaderboardUIContent final : public AbsUIContent {
//     public:
//         UIContentType ContentType() const override { return UIContentType::DialogView; }
//         std::string_view ClassName() const override { return "LeaderboardUIContent"; }
//         bool ShowBottom = true;
//     };
//
// Its view is then "LeaderboardDialogView", loaded from "View/DialogView/LeaderboardDialogView".
// The manager tells content classes apart by their run-time class (typeid), not by name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/ui/UIContentType.h"

namespace Orvel::UIFramework {

class AbsUIContent {
public:
    using AnimEndCallback = std::function<void(AbsUIContent&)>;

    virtual ~AbsUIContent() = default;

    // The layer of this content's view.
    virtual UIContentType ContentType() const = 0;
    // The C++ class name, e.g. "LeaderboardUIContent"; it must end in "UIContent".
    virtual std::string_view ClassName() const = 0;

    // Layer priority: the numeric value of ContentType.
    virtual int Priority() const;
    // "View/{ContentType}/{UIViewName}", computed on first call and cached in _resPath.
    virtual const std::string& ViewResPath();
    // ClassName with "UIContent" replaced by the name of ContentType.
    virtual std::string UIViewName() const;

    // Runs `callback` with this content when the view has finished its enter (exit) animation
    // for it: at once when that already happened, otherwise once it happens.
    void AddEnterAnimEndCallback(AnimEndCallback callback);
    void AddExitAnimEndCallback(AnimEndCallback callback);

    // Set when the manager starts closing this content, also when it hands the content's view
    // over to the next waiting content of the class. One-way: a closing content is not answered.
    bool popping = false;
    // Kept for screens; the framework never reads it.
    bool lastContentIsSame = false;
    // One-way flags: the view finished its enter / exit animation for this content.
    bool enter = false;
    bool exit = false;
    std::vector<AnimEndCallback> enterAnimEndCallback;
    std::vector<AnimEndCallback> exitAnimEndCallback;

protected:
    // Cache of ViewResPath.
    std::string _resPath;
};

using UIContentPtr = std::shared_ptr<AbsUIContent>;

// The content's run-time class: the key of its view.
inline std::type_index ContentClass(const AbsUIContent& content) { return typeid(content); }

}  // namespace Orvel::UIFramework
