/*
 * Default behaviour for a view that shows and hides at once. Display stores the content, activates
 * the node and reaches EnterAnimEnd within the same call; AfterDisable mirrors this through
 * PlayExitAnim to ExitAnimEnd. An override that plays an animation must still reach the matching
 * end method, or the content's flag stays unset and its waiting callbacks do not run.
 */
#include "framework/ui/UIView.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/ui/UIManager.h"

namespace Orvel::UIFramework {

engine::Canvas* UIView::Canvas() {
    // Only a found canvas is kept; after a null result the next call searches again.
    if (!_canvas) _canvas = GetComponent<engine::Canvas>();
    return _canvas;
}

engine::CanvasScaler* UIView::CanvasScaler() {
    if (!_canvasScaler) _canvasScaler = GetComponent<engine::CanvasScaler>();
    return _canvasScaler;
}

bool UIView::WhetherCanDisplay(const UIContentPtr&) { return true; }

void UIView::BeforeDisplay(const UIContentPtr&) {}

void UIView::Display(const UIContentPtr& uiContent) {
    UIContent = uiContent;
    PlayEnterAnim(uiContent);
}

void UIView::PlayEnterAnim(const UIContentPtr& uiContent) {
    GetNode().SetActive(true);
    EnterAnimEnd(uiContent);
}

void UIView::EnterAnimEnd(const UIContentPtr& uiContent) {
    if (!uiContent) return;
    // A callback may close the content; the copy keeps it alive until the callbacks ran.
    const UIContentPtr content = uiContent;
    content->enter = true;
    // Moved out first: a callback may add callbacks (they run at once, the flag being set).
    const std::vector<AbsUIContent::AnimEndCallback> callbacks = std::move(content->enterAnimEndCallback);
    // A moved-from vector has no guaranteed contents, so the clear ensures that no callback is
    // left to run twice.
    content->enterAnimEndCallback.clear();
    for (const auto& callback : callbacks) callback(*content);
}

void UIView::Pause(const UIContentPtr& uiContent) { UIContent = uiContent; }

void UIView::Resume(const UIContentPtr& uiContent) { UIContent = uiContent; }

void UIView::Disable(const UIContentPtr& uiContent) { UIContent = uiContent; }

void UIView::AfterDisable(const UIContentPtr& uiContent) {
    UIContent = uiContent;
    PlayExitAnim(uiContent);
}

void UIView::PlayExitAnim(const UIContentPtr& uiContent) {
    // Runs for a null content too, so the node is hidden even when there are no callbacks to call.
    GetNode().SetActive(false);
    ExitAnimEnd(uiContent);
}

void UIView::ExitAnimEnd(const UIContentPtr& uiContent) {
    if (!uiContent) return;
    // The manager's exit callback takes the content off the stack; the copy keeps it alive.
    const UIContentPtr content = uiContent;
    content->exit = true;
    const std::vector<AbsUIContent::AnimEndCallback> callbacks = std::move(content->exitAnimEndCallback);
    content->exitAnimEndCallback.clear();
    for (const auto& callback : callbacks) callback(*content);
}

bool UIView::OnDeviceClickBack() {
    if (!UIContent || UIContent->ContentType() != UIContentType::DialogView) return false;
    // The content is non-null here, so Pop closes exactly this one and the onlyTop argument has no
    // effect.
    UIManager::Pop(UIContent, true);
    return true;
}

bool UIView::OnDeviceClickEnter() { return false; }

bool UIView::OnDeviceClickNumber(int) { return false; }

bool UIView::IsDestroyObjOnDisable() const { return false; }

void UIView::ReadProperties(engine::PropertyReader&) {}

}  // namespace Orvel::UIFramework
