/*
 * Moves scenes through loading, building, showing and destroying. PreLoadScene queues a template
 * read, Update polls the queue, and Instantiate builds an inactive root from a finished template.
 * LoadScene also puts a scene that is not ready on a waiting list; Instantiate finds it there and
 * calls LoadScene again, which now has a root to show. The swap hands the old root to a routine
 * that destroys it piece by piece.
 */
#include "framework/scene/ScenePrefabMag.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/scene/Templates.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using Orvel::Event::EventManager;

void ScenePrefabMag::Awake() {
    MonoSingleton<ScenePrefabMag>::Awake();
    engine::AssetResult<nlohmann::json> graph = engine::Assets::LoadJson(GraphAsset);
    std::string error;
    if (!graph.ok()) Logger::Error("场景图加载失败: " + graph.error);
    else if (!SceneInfo::ReadGraph(graph.value, error)) Logger::Error(std::string(GraphAsset) + ": " + error);
}

void ScenePrefabMag::Update() {
    if (preLoadingScene.empty()) return;
    // Instantiating may start other loads: walk a copy.
    const auto pending = preLoadingScene;
    for (const auto& entry : pending) {
        const std::shared_ptr<SceneInfo>& node = entry.first;
        if (!entry.second->IsDone()) continue;
        // The entry goes first, so IsLoading is already false for whatever OnTemplateLoaded sets
        // off. `node` refers into the copy and stays valid after the erase.
        std::erase_if(preLoadingScene, [&node](const auto& waiting) { return waiting.first == node; });
        OnTemplateLoaded(node, *entry.second);
    }
}

void ScenePrefabMag::OnTemplateLoaded(const std::shared_ptr<SceneInfo>& node, const engine::AssetRequest& request) {
    if (!request.Json().ok()) {
        Logger::Error("场景加载失败: " + request.Json().error);
        // A later request loads it again.
        node->preLoad = false;
        // The request is given up as well; otherwise a later background load of this scene would
        // show itself.
        RemoveWaiting(*node);
        return;
    }
    node->sceneTemplate = std::make_shared<const nlohmann::json>(request.Json().value);
    Instantiate(node);
}

// ---- Loading and showing ---------------------------------------------------------------------

bool ScenePrefabMag::LoadScene(std::string_view scene) {
    // Reloading the shown scene: hand its instance over for destruction and build a fresh one.
    while (current && current->name() == scene) {
        // The node stays in AllScene with its template and `preLoad` set, only without a root. A
        // reload therefore goes on to Instantiate below without reading the asset again.
        UnloadCurrentScene(true);
        current = nullptr;
    }
    const std::shared_ptr<SceneInfo> node = SceneInfo::GetOrCreate(scene);
    if (!node) return false;
    if (node->preLoad) {
        if (node->obj) {
            // The order matters: UnloadCurrentScene works on the old `current`, and listeners of
            // the event read the new root through CurrentRoot. The index restarts because it
            // counts successors of the scene now shown.
            UnloadCurrentScene(false);
            current = node;
            preLoadIndex = 0;
            node->obj->SetActive(true);
            EventManager::Dispatch(SceneObjLoadedEve());
            return false;
        }
        SetWaiting(node);
        // Still loading: shown (and announced) once the template arrives.
        if (IsLoading(node)) return true;
        // Loaded before: Instantiate comes back here through the waiting entry.
        Instantiate(node);
        return !node->obj;
    }
    PreLoadScene(node);
    SetWaiting(node);
    return true;
}

void ScenePrefabMag::PreLoadScene() {
    if (!current) return;
    const std::vector<std::string>& next = current->nextScenes();
    // Successors already started are passed over without using up the call. With successors A and
    // B, A already loaded and the index at 0, this call starts B and leaves the index at 2, so
    // further calls do nothing until a scene swap resets it.
    while (preLoadIndex < static_cast<int>(next.size())) {
        const std::shared_ptr<SceneInfo> node = SceneInfo::GetOrCreate(next[preLoadIndex]);
        ++preLoadIndex;
        if (!node || node->preLoad) continue;
        PreLoadScene(node);
        return;
    }
}

void ScenePrefabMag::PreLoadScene(const std::shared_ptr<SceneInfo>& node) {
    if (node->preLoad && node->obj) return;
    node->preLoad = true;
    if (IsLoading(node)) return;
    preLoadingScene.emplace_back(node, engine::Assets::LoadJsonAsync("Scenes/" + node->name()));
}

bool ScenePrefabMag::IsLoading(const std::shared_ptr<SceneInfo>& node) const {
    return std::any_of(preLoadingScene.begin(), preLoadingScene.end(), [&node](const auto& entry) { return entry.first == node; });
}

void ScenePrefabMag::Instantiate(const std::shared_ptr<SceneInfo>& node) {
    if (!node->obj) {
        if (!node->sceneTemplate) {
            Logger::Error("场景没有模板, 无法实例化: " + node->name());
            RemoveWaiting(*node);
            return;
        }
        // The copy starts inactive, so its objects only come to life when it is shown.
        nlohmann::json inactive = *node->sceneTemplate;
        inactive["active"] = false;
        inactive["name"] = node->name();
        std::string error;
        engine::Node* root = engine::Templates::InstantiateJson(inactive, "Scenes/" + node->name(), nullptr, &error);
        if (!root) {
            Logger::Error("场景实例化失败: " + error);
            RemoveWaiting(*node);
            return;
        }
        node->obj = root;
    }
    if (IsWaiting(*node)) {
        // LoadScene finds the root this time and takes its show branch, so the two methods do not
        // keep calling each other.
        RemoveWaiting(*node);
        LoadScene(node->name());
        return;
    }
    EventManager::Dispatch(SceneObjPreLoadEve(node->obj.Get()));
}

// ---- Unloading -------------------------------------------------------------------------------

void ScenePrefabMag::UnloadCurrentScene(bool preUnload) {
    // Only collects: the old instance stays until the next call with false, which destroys the
    // collected clones together with `current`. On a reload `current` is null by then, so just the
    // clones go.
    if (preUnload) {
        if (current) {
            needUnloadScene.push_back(current->CloneForUnload());
            current->obj.Reset();
        }
        return;
    }
    if (current) needUnloadScene.push_back(current);
    const std::vector<std::shared_ptr<SceneInfo>> nodes = std::move(needUnloadScene);
    needUnloadScene.clear();
    UnloadScene(nodes);
}

void ScenePrefabMag::UnloadScene(const std::vector<std::shared_ptr<SceneInfo>>& nodes) {
    std::vector<engine::Weak<engine::Node>> roots;
    for (const std::shared_ptr<SceneInfo>& node : nodes) {
        // A later use of the scene loads its template again.
        if (!node->isCloneInfo) {
            // Clones do not get here: the live node of that name must keep its entry, whose
            // template the reload uses.
            auto& all = SceneInfo::AllScene();
            if (auto found = all.find(node->name()); found != all.end() && found->second == node) all.erase(found);
        }
        if (engine::Node* root = node->obj.Get()) {
            root->SetActive(false);
            roots.emplace_back(root);
        }
    }
    if (!roots.empty()) StartRoutine(DestroyOverFrames(std::move(roots)));
}

// The roots are taken by value because the coroutine outlives the caller's vector. Weak references
// are checked again after the waits, as objects may be gone by then. A root with three children
// takes four waits: one after each child and one after the root.
engine::Routine ScenePrefabMag::DestroyOverFrames(std::vector<engine::Weak<engine::Node>> roots) {
    for (const engine::Weak<engine::Node>& root : roots) {
        if (!root) continue;
        std::vector<engine::Weak<engine::Node>> children;
        for (int i = 0; i < root->ChildCount(); ++i) children.emplace_back(&root->Child(i));
        for (const engine::Weak<engine::Node>& child : children) {
            if (!child || child->IsDestroyed()) continue;
            engine::Node::Destroy(*child.Get());
            co_await engine::Wait::Frames(1);
        }
        if (root && !root->IsDestroyed()) engine::Node::Destroy(*root.Get());
        co_await engine::Wait::Frames(1);
    }
}

// ---- Waiting requests ------------------------------------------------------------------------

bool ScenePrefabMag::IsWaiting(const SceneInfo& node) const {
    // Compares names, not pointers, so a node created anew after an unload still matches a request
    // made with the earlier object.
    return std::any_of(loadingScene2IsAdditive.begin(), loadingScene2IsAdditive.end(),
                       [&node](const auto& waiting) { return waiting->name() == node.name(); });
}

void ScenePrefabMag::SetWaiting(const std::shared_ptr<SceneInfo>& node) {
    if (!IsWaiting(*node)) loadingScene2IsAdditive.push_back(node);
}

void ScenePrefabMag::RemoveWaiting(const SceneInfo& node) {
    std::erase_if(loadingScene2IsAdditive, [&node](const auto& waiting) { return waiting->name() == node.name(); });
}
