#pragma once
// Opens, stacks, layers and closes every screen, dialog and overlay. Callers push a content (the
// parameters of one opening request); the manager finds or creates the one view of that content
// class, places the content in its stack by layer, orders the views' canvases, and later closes
// the content on request. A lazily created program-wide singleton (Ins); its "UIRoot" node is a
// root of its own, so it outlives the scene roots that the scene manager replaces.
//
// Ownership: the stack holds shared pointers to its contents. Sharing is real here: the caller
// usually keeps its content to read the answer in a callback, the view holds the content it shows,
// and delayed steps (exit animations, the two-frame hand-over to a waiting content) keep it alive
// until they ran. Views are owned by their nodes under UIRoot; the manager holds weak handles.
//
// Stack order is bottom first; the last element is the top. Within one layer the newest content
// is on top, except that a content whose view is already showing another content of its class
// waits beneath that one and is shown in the same view after it closed.
//
// All operations may be called from inside a view's own hooks or button callbacks: walks over the
// stack use snapshots or indices that are re-checked after every call out.

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "framework/common/MulticastDelegate.h"
#include "framework/common/Singleton.h"
#include "framework/ui/AbsUIContent.h"
#include "framework/ui/UICamera.h"
#include "framework/ui/UIView.h"

namespace Orvel::UIFramework {

class UIManager : public Singleton<UIManager> {
public:
    UIManager();
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // --- Entry points for the rest of the program ---------------------------------------------
    // Shows `content` (or lets it wait behind the open content of its view). Returns the view of
    // the content's class; null when the view's template could not be loaded (an error naming the
    // asset path is logged and the content is not kept) or when the view refused the content.
    template <class T>
    static UIView* Push(std::shared_ptr<T> content) {
        return Ins().Display<T>(std::move(content));
    }
    // Closes `content`, or without one the top content of class T (every one of class T when
    // `onlyTop` is false). Contents that are not open are ignored.
    template <class T>
    static void Pop(std::shared_ptr<T> content = nullptr, bool onlyTop = true) {
        Ins().Disable<T>(std::move(content), onlyTop);
    }
    // Closes every content whose class is not listed (typeid of the content classes).
    static void PopAll(const std::vector<std::type_index>& ignores = {});
    // The device's back / enter key: asks the top content's view; false with an empty stack.
    static bool OnDeviceClickBack();
    static bool OnDeviceClickEnter();
    // A number key (1–3): asks the top content's view; false with an empty stack.
    static bool OnDeviceClickNumber(int number);

    // --- Instance operations -------------------------------------------------------------------
    template <class T>
    UIView* Display(std::shared_ptr<T> content) {
        return DisplayContent(std::move(content));
    }
    template <class T>
    void Disable(std::shared_ptr<T> content, bool onlyTop = true) {
        if (content) DisableContent(std::move(content));
        else DisableClass(typeid(T), onlyTop);
    }
    void DisableSelf(UIContentPtr content, bool needResume = true);
    void DisableAll(const std::vector<std::type_index>& ignores);

    // The view of the content's class (of T when content is null), created from the content's
    // template on first need. Null when content is null and no view exists yet, or on a load error.
    template <class T>
    UIView* FindOrCreateUIView(const std::shared_ptr<T>& content) {
        return content ? FindOrCreateView(ContentClass(*content), content.get()) : FindOrCreateView(typeid(T), nullptr);
    }
    // The view of class T's contents when it exists and its node is active, else null.
    template <class T>
    UIView* FindDisplayUIView() const {
        return FindDisplayView(typeid(T));
    }
    // The displayed view of the contents whose ClassName() is `className` (the guide names its
    // screens by class name), else null.
    UIView* FindDisplayUIViewByClassName(std::string_view className) const;

    // Writes every open view's canvas sorting order from the stack (see the .cpp).
    void RefreshOrder();
    // Places the content in the stack; true when it is to be shown now, false when it waits.
    bool PushStack(const UIContentPtr& content);
    // Removes the content from the stack (nothing when it is not there).
    void PopStack(const AbsUIContent& content);
    // Destroys the view's node and forgets the view.
    void DisposeView(UIView& view);

    // The camera stand-in under UIRoot, created on first use.
    UICamera& GetUICamera();
    // The root of every view node.
    engine::Node& UIRoot();

    // Read-only view of the stack, bottom first.
    const std::vector<UIContentPtr>& Stack() const { return _stack; }

    // Called with a content when it is shown (also when a waiting content takes over its view)
    // and when it starts closing or is replaced by the next waiting content. Listeners attach and
    // detach in pairs (the guide's view triggers: Attach(this, &Trigger::Method) / Detach(...)).
    MulticastDelegate<void(AbsUIContent&)> OnViewDisplay;
    MulticastDelegate<void(AbsUIContent&)> OnViewDisable;

private:
    UIView* DisplayContent(UIContentPtr content);
    void DisableContent(UIContentPtr content);
    void DisableClass(std::type_index type, bool onlyTop);
    UIView* FindOrCreateView(std::type_index key, AbsUIContent* content);
    UIView* FindDisplayView(std::type_index key) const;
    UIView* ViewOf(const AbsUIContent& content) const;
    int IndexOf(const AbsUIContent& content) const;
    UICamera& GenerateUICamera();
    engine::Node& GenerateUIRoot();
    void ResumeTopIfChanged(const AbsUIContent* oldTop);
    // Two frames later, shows the content of the class whose turn it is then.
    void ShowWaitingContent(std::type_index key);
    // The topmost content of the class that is not closing, or null.
    UIContentPtr TopOpenContentOf(std::type_index key) const;

    engine::Weak<engine::Node> _UIRoot;
    engine::Weak<UICamera> _uiCamera;
    std::unordered_map<std::type_index, engine::Weak<UIView>> _uiDic;
    std::vector<UIContentPtr> _stack;
    // Delayed steps (exit callbacks, timers) check this to do nothing once the manager is gone.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace Orvel::UIFramework
