#pragma once
// The base of every screen, dialog and overlay view: a component on the root node of the view's
// template. UIManager creates the view once from its template (the first time a content of its
// class is pushed), keeps it under "UIRoot" and calls the hooks below as contents of its class are
// shown, covered, uncovered and closed. A view shows one content at a time (UIContent).
//
// Hook order for one content: WhetherCanDisplay → BeforeDisplay → Display → PlayEnterAnim →
// EnterAnimEnd; Pause / Resume while another layer covers it; Disable → AfterDisable →
// PlayExitAnim → ExitAnimEnd when it closes. Views register their event listeners in
// BeforeDisplay and remove them in AfterDisable. The creation, first-frame and destruction hooks
// are the component's Awake, Start and OnDestroy.
//
// A screen's view class derives from this (or from AnimUIView) and is registered with the
// component registry under its class name (see UiFrameworkComponents.h), so its template can name
// it in its root's "components".

#include <memory>

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"
#include "framework/ui/AbsUIContent.h"

namespace engine {
class Canvas;
class CanvasScaler;
}  // namespace engine

namespace Orvel::UIFramework {

class UIView : public engine::Component {
public:
    // The content shown now (also after it closed, until the next one is shown).
    UIContentPtr UIContent;

    // The canvas and scaler on the view's root node, looked up on first use; the canvas's
    // sorting order is the view's drawing order among the open views.
    engine::Canvas* Canvas();
    engine::CanvasScaler* CanvasScaler();

    // The shown content as its concrete class; null when none is shown or it is of another class.
    template <class T>
    T* ContentAs() const {
        return dynamic_cast<T*>(UIContent.get());
    }

    // --- Display -----------------------------------------------------------------------------
    // Whether the content may be shown now; a refused content is taken off the stack. Default true.
    virtual bool WhetherCanDisplay(const UIContentPtr& context);
    virtual void BeforeDisplay(const UIContentPtr& uiContent);
    // Default: remember the content, then PlayEnterAnim.
    virtual void Display(const UIContentPtr& uiContent);
    // Default: activate the view's node, then EnterAnimEnd at once.
    virtual void PlayEnterAnim(const UIContentPtr& uiContent);
    // Sets the content's enter flag and runs its enter callbacks once, in order.
    virtual void EnterAnimEnd(const UIContentPtr& uiContent);

    // --- Covered and uncovered by a higher layer (default: remember the content) ------------
    virtual void Pause(const UIContentPtr& uiContent);
    virtual void Resume(const UIContentPtr& uiContent);

    // --- Closing -----------------------------------------------------------------------------
    // Default: remember the content (may be null).
    virtual void Disable(const UIContentPtr& uiContent);
    // Default: remember the content, then PlayExitAnim.
    virtual void AfterDisable(const UIContentPtr& uiContent);
    // Default: deactivate the view's node, then ExitAnimEnd at once.
    virtual void PlayExitAnim(const UIContentPtr& uiContent);
    // Sets the content's exit flag and runs its exit callbacks once, in order (nothing for null).
    virtual void ExitAnimEnd(const UIContentPtr& uiContent);

    // --- Device keys (the top content's view is asked; true = handled) ---------------------
    // Default: a dialog closes its own content; other layers ignore the key.
    virtual bool OnDeviceClickBack();
    // Default: not handled.
    virtual bool OnDeviceClickEnter();
    // A number key 1–3 (a choice among offered items). Default: not handled.
    virtual bool OnDeviceClickNumber(int number);

    // Whether the view's node is destroyed once a content's exit animation ended (default false:
    // the view is kept and reused).
    virtual bool IsDestroyObjOnDisable() const;

    // Reads the view component's template properties; the base view has none (any property is
    // then reported as unknown by the reader).
    virtual void ReadProperties(engine::PropertyReader& reader);

private:
    engine::Canvas* _canvas = nullptr;
    engine::CanvasScaler* _canvasScaler = nullptr;
};

}  // namespace Orvel::UIFramework
