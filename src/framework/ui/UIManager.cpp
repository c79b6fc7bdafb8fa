#include "framework/ui/UIManager.h"

#include <algorithm>

#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "framework/common/Logger.h"
#include "framework/timer/Timer.h"

namespace Orvel::UIFramework {

namespace {

constexpr int kFirstOrder = 10;
constexpr int kOrderStep = 5;
// A waiting content takes over its view this many frames after its predecessor closed.
constexpr int kHandOverFrames = 2;

void SetLayerRecursively(engine::Node& node, const std::string& layer) {
    node.SetLayer(layer);
    for (int i = 0; i < node.ChildCount(); ++i) SetLayerRecursively(node.Child(i), layer);
}

bool SameClass(const AbsUIContent& a, const AbsUIContent& b) { return ContentClass(a) == ContentClass(b); }

}  // namespace

UIManager::UIManager() { GenerateUIRoot(); }

UIManager::~UIManager() {
    if (engine::Node* root = _UIRoot.Get()) engine::Node::Destroy(*root);
}

// --- Static entry points ------------------------------------------------------------------------

void UIManager::PopAll(const std::vector<std::type_index>& ignores) { Ins().DisableAll(ignores); }

bool UIManager::OnDeviceClickBack() {
    UIManager& manager = Ins();
    if (manager._stack.empty()) return false;
    UIView* view = manager.ViewOf(*manager._stack.back());
    return view && view->OnDeviceClickBack();
}

bool UIManager::OnDeviceClickEnter() {
    UIManager& manager = Ins();
    if (manager._stack.empty()) return false;
    UIView* view = manager.ViewOf(*manager._stack.back());
    return view && view->OnDeviceClickEnter();
}

bool UIManager::OnDeviceClickNumber(int number) {
    UIManager& manager = Ins();
    if (manager._stack.empty()) return false;
    UIView* view = manager.ViewOf(*manager._stack.back());
    return view && view->OnDeviceClickNumber(number);
}

// --- Root, camera, views ------------------------------------------------------------------------

engine::Node& UIManager::GenerateUIRoot() {
    // A root of its own: scene changes replace the scene roots only.
    engine::Node& root = engine::Node::Create("UIRoot");
    root.SetLayer("UI");
    // Pointer input is routed by the engine itself, not by a scene object; the node keeps the
    // place and the name that the program expects under the root.
    engine::Node& eventSystem = engine::Node::Create("EventSystem", &root);
    eventSystem.SetLayer("UI");
    _UIRoot = engine::Weak<engine::Node>(&root);
    _uiCamera.Reset();
    return root;
}

engine::Node& UIManager::UIRoot() {
    // The root only goes away with the Runtime that owned it (tests make one per test).
    if (engine::Node* root = _UIRoot.Get()) return *root;
    return GenerateUIRoot();
}

UICamera& UIManager::GetUICamera() {
    if (UICamera* camera = _uiCamera.Get()) return *camera;
    return GenerateUICamera();
}

UICamera& UIManager::GenerateUICamera() {
    engine::Node& node = engine::Node::Create("UICamera", &UIRoot());
    node.SetLayer("UI");
    node.SetSiblingIndex(0);
    UICamera& camera = node.AddComponent<UICamera>();
    _uiCamera = engine::Weak<UICamera>(&camera);
    return camera;
}

UIView* UIManager::FindOrCreateView(std::type_index key, AbsUIContent* content) {
    if (auto found = _uiDic.find(key); found != _uiDic.end()) {
        if (UIView* view = found->second.Get()) return view;
        _uiDic.erase(found);  // its node was destroyed from outside
    }
    if (!content) return nullptr;

    const std::string& path = content->ViewResPath();
    std::string error;
    engine::Node* node = engine::Templates::Instantiate(path, &UIRoot(), &error);
    if (!node) {
        Logger::ErrorFormat("加载视图失败: {0}\n{1}", path, error);
        return nullptr;
    }
    UIView* view = node->GetComponent<UIView>();
    if (!view) {
        Logger::ErrorFormat("视图模板的根物体上没有视图组件: {0}", path);
        engine::Node::Destroy(*node);
        return nullptr;
    }
    node->SetName(content->UIViewName());
    // The canvas carries the view's drawing order; a template without one gets one.
    if (!view->Canvas()) node->AddComponent<engine::Canvas>();
    // Canvases draw in screen space, so there is no camera to assign; the camera object is still
    // made with the first view, as the program expects to find it under the root.
    GetUICamera();
    node->SetActive(false);
    SetLayerRecursively(*node, "UI");
    _uiDic[key] = engine::Weak<UIView>(view);
    return view;
}

UIView* UIManager::FindDisplayView(std::type_index key) const {
    auto found = _uiDic.find(key);
    if (found == _uiDic.end()) return nullptr;
    UIView* view = found->second.Get();
    return view && view->GetNode().ActiveSelf() ? view : nullptr;
}

UIView* UIManager::FindDisplayUIViewByClassName(std::string_view className) const {
    for (const UIContentPtr& content : _stack) {
        if (content->ClassName() == className) return FindDisplayView(ContentClass(*content));
    }
    return nullptr;
}

UIView* UIManager::ViewOf(const AbsUIContent& content) const {
    auto found = _uiDic.find(ContentClass(content));
    return found == _uiDic.end() ? nullptr : found->second.Get();
}

void UIManager::DisposeView(UIView& view) {
    std::erase_if(_uiDic, [&view](const auto& entry) { return entry.second.Get() == &view; });
    engine::Node::Destroy(view.GetNode());
}

// --- Stack --------------------------------------------------------------------------------------

int UIManager::IndexOf(const AbsUIContent& content) const {
    for (int i = 0; i < static_cast<int>(_stack.size()); ++i) {
        if (_stack[i].get() == &content) return i;
    }
    return -1;
}

bool UIManager::PushStack(const UIContentPtr& content) {
    if (_stack.empty()) {
        _stack.push_back(content);
        return true;
    }
    const int priority = content->Priority();
    const std::string viewName = content->UIViewName();
    bool same = false;
    int firstEqual = -1;
    int insertAt = 0;  // reaching the bottom without stopping inserts there
    for (int i = static_cast<int>(_stack.size()) - 1; i >= 0; --i) {
        const AbsUIContent& other = *_stack[i];
        if (other.popping) continue;
        const int otherPriority = other.Priority();
        if (otherPriority > priority) continue;
        if (otherPriority == priority) {
            if (firstEqual < 0) firstEqual = i;
            if (other.UIViewName() == viewName) {
                same = true;
                continue;
            }
            insertAt = same ? i + 1 : firstEqual + 1;
            break;
        }
        insertAt = i + 1;
        break;
    }
    _stack.insert(_stack.begin() + insertAt, content);
    return !same;
}

void UIManager::PopStack(const AbsUIContent& content) {
    const int index = IndexOf(content);
    if (index >= 0) _stack.erase(_stack.begin() + index);
}

void UIManager::RefreshOrder() {
    int order = kFirstOrder;
    for (const UIContentPtr& content : _stack) {
        UIView* view = ViewOf(*content);
        engine::Canvas* canvas = view ? view->Canvas() : nullptr;
        // A closing content sits just below the next open content above it.
        const int value = content->popping ? order - 1 : order;
        if (canvas) canvas->sortingOrder = value;
        if (!content->popping) order += kOrderStep;
    }
}

// --- Display ------------------------------------------------------------------------------------

UIView* UIManager::DisplayContent(UIContentPtr content) {
    if (!content) return nullptr;
    UIView* view = FindOrCreateView(ContentClass(*content), content.get());
    if (!view) return nullptr;
    if (PushStack(content)) {
        if (!view->WhetherCanDisplay(content)) {
            PopStack(*content);
            return nullptr;
        }
        RefreshOrder();
        view->BeforeDisplay(content);
        view->Display(content);
        OnViewDisplay.Invoke(*content);
        // The hooks may have changed the stack: look at it afresh.
        if (!_stack.empty() && _stack.back() != content) {
            view->Pause(content);
        } else if (_stack.size() > 1) {
            const UIContentPtr below = _stack[_stack.size() - 2];
            if (UIView* belowView = ViewOf(*below)) belowView->Pause(below);
        }
    }
    return ViewOf(*content);
}

// --- Closing ------------------------------------------------------------------------------------

void UIManager::DisableContent(UIContentPtr content) {
    DisableSelf(std::move(content), true);
    RefreshOrder();
}

void UIManager::DisableSelf(UIContentPtr content, bool needResume) {
    if (!content || _stack.empty()) return;
    int index = IndexOf(*content);
    if (index < 0) return;
    UIView* view = ViewOf(*content);
    const UIContentPtr top = _stack.back();

    // Only waiting behind the shown content of its view: leave quietly.
    if (content != top && SameClass(*_stack[index + 1], *content)) {
        _stack.erase(_stack.begin() + index);
        return;
    }

    // Skip closing contents below; drop waiting ones of this view that may not be shown.
    while (index > 0) {
        const UIContentPtr below = _stack[index - 1];
        if (below->popping) {
            --index;
        } else if (SameClass(*below, *content) && view && !view->WhetherCanDisplay(below)) {
            _stack.erase(_stack.begin() + (index - 1));
            --index;
        } else {
            break;
        }
    }

    // The next waiting content of this view takes it over, without an exit animation. The
    // closed content is closing for good at once: its view still shows it for two frames, and
    // nothing may answer it meanwhile.
    if (index > 0 && SameClass(*_stack[index - 1], *content)) {
        content->popping = true;
        OnViewDisable.Invoke(*content);
        if (view) view->Disable(content);
        PopStack(*content);
        ShowWaitingContent(ContentClass(*content));
        return;
    }

    content->popping = true;
    OnViewDisable.Invoke(*content);
    if (view) {
        view->Disable(content);
        view->AfterDisable(content);
    }
    // The exit may end frames later, when the view may be gone.
    const engine::Weak<UIView> viewHandle(view);
    const std::weak_ptr<char> alive = _alive;
    content->AddExitAnimEndCallback([this, alive, viewHandle](AbsUIContent& closed) {
        if (alive.expired()) return;
        UIView* closedView = viewHandle.Get();
        if (closedView && closedView->IsDestroyObjOnDisable() && !closedView->GetNode().ActiveSelf())
            DisposeView(*closedView);
        PopStack(closed);
    });

    if (index >= 1 && content == top && needResume && index - 1 < static_cast<int>(_stack.size())) {
        const UIContentPtr below = _stack[index - 1];
        if (UIView* belowView = ViewOf(*below)) belowView->Resume(below);
    }
}

UIContentPtr UIManager::TopOpenContentOf(std::type_index key) const {
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) {
        if (!(*it)->popping && ContentClass(**it) == key) return *it;
    }
    return nullptr;
}

void UIManager::ShowWaitingContent(std::type_index key) {
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (!handle) return;
    const std::weak_ptr<char> alive = _alive;
    handle->onEnd.Attach(this, [this, alive, key](GameTimer::TimeHandle&, bool) {
        if (alive.expired()) return;
        // Looked up now: contents of the class pushed in the meantime wait beneath the one whose
        // turn it is, and that one may have been closed in the meantime (then its own closing
        // closed the view or handed it on).
        const UIContentPtr next = TopOpenContentOf(key);
        if (!next) return;
        UIView* view = ViewOf(*next);
        // A second hand-over within these frames may have shown it already.
        if (!view || view->UIContent == next) return;
        view->Display(next);
        OnViewDisplay.Invoke(*next);
    });
    handle->StartByFrame(kHandOverFrames);
}

void UIManager::ResumeTopIfChanged(const AbsUIContent* oldTop) {
    if (_stack.empty() || _stack.back().get() == oldTop) return;
    const UIContentPtr top = _stack.back();
    if (UIView* view = ViewOf(*top)) view->Resume(top);
}

void UIManager::DisableClass(std::type_index type, bool onlyTop) {
    const UIContentPtr oldTop = _stack.empty() ? nullptr : _stack.back();
    const std::vector<UIContentPtr> snapshot = _stack;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const UIContentPtr& content = *it;
        if (ContentClass(*content) != type || IndexOf(*content) < 0) continue;
        if (onlyTop) {
            DisableSelf(content, true);
            RefreshOrder();
            return;
        }
        DisableSelf(content, false);
    }
    ResumeTopIfChanged(oldTop.get());
    RefreshOrder();
}

void UIManager::DisableAll(const std::vector<std::type_index>& ignores) {
    const UIContentPtr oldTop = _stack.empty() ? nullptr : _stack.back();
    const std::vector<UIContentPtr> snapshot = _stack;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const UIContentPtr& content = *it;
        if (std::find(ignores.begin(), ignores.end(), ContentClass(*content)) != ignores.end()) continue;
        if (IndexOf(*content) >= 0) DisableSelf(content, false);
    }
    ResumeTopIfChanged(oldTop.get());
    RefreshOrder();
}

}  // namespace Orvel::UIFramework
