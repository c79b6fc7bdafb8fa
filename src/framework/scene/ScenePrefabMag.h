#pragma once
// ScenePrefabMag: instantiates the scenes — object templates under "Scenes/" — and swaps them. An
// engine-object singleton on the start-up managers' node. It reads the scene graph ("sceneGraph")
// when created, loads scene templates asynchronously (one pending load per scene, checked every
// frame), instantiates them inactive, shows the requested one and destroys replaced ones spread
// over frames (one child of the old root per frame, then the root).
//
// Background loading: PreLoadScene() starts loading the next not yet loaded successor of the
// shown scene (one per call), so that a likely next scene is ready — its root exists, inactive —
// before it is requested. Such a root announces itself with SceneObjPreLoadEve.
//
// LoadScene answers whether the caller must wait: false when the scene was shown at once
// (SceneObjLoadedEve has been dispatched), true when its template is still loading
// (SceneObjLoadedEve follows in a later frame).

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetRequest.h"
#include "engine/core/Routine.h"
#include "framework/common/MonoSingleton.h"
#include "framework/scene/SceneInfo.h"

class ScenePrefabMag : public MonoSingleton<ScenePrefabMag> {
public:
    static constexpr std::string_view GraphAsset = "sceneGraph";

    bool LoadScene(std::string_view scene);
    // Starts the background load of the next successor of the shown scene (at most one).
    void PreLoadScene();
    // Starts loading the node's template unless it is loaded or loading.
    void PreLoadScene(const std::shared_ptr<SceneInfo>& node);
    // Builds the node's root from its template (inactive) and shows it if it was requested
    // meanwhile; otherwise announces it with SceneObjPreLoadEve.
    void Instantiate(const std::shared_ptr<SceneInfo>& node);
    // preUnload true (reloading the shown scene): the shown instances are handed to clones for
    // destruction and the nodes forget them. false: everything shown is destroyed now (over frames).
    void UnloadCurrentScene(bool preUnload);
    void UnloadScene(const std::vector<std::shared_ptr<SceneInfo>>& nodes);

    // ---- Inspection ------------------------------------------------------------------------
    const std::shared_ptr<SceneInfo>& Current() const { return current; }
    // The shown scene's root, or null.
    engine::Node* CurrentRoot() const { return current ? current->obj.Get() : nullptr; }
    int PreLoadIndex() const { return preLoadIndex; }
    bool IsLoading(const std::shared_ptr<SceneInfo>& node) const;

protected:
    void Awake() override;
    void Update() override;

private:
    bool IsWaiting(const SceneInfo& node) const;
    void SetWaiting(const std::shared_ptr<SceneInfo>& node);
    void RemoveWaiting(const SceneInfo& node);
    void OnTemplateLoaded(const std::shared_ptr<SceneInfo>& node, const engine::AssetRequest& request);
    // Destroys the roots one child per frame, then the root, root after root.
    engine::Routine DestroyOverFrames(std::vector<engine::Weak<engine::Node>> roots);

    std::shared_ptr<SceneInfo> current;
    // Requested while their template was loading; compared by name. (The game never shows
    // additive scenes, so there is no additive list or flag.)
    std::vector<std::shared_ptr<SceneInfo>> loadingScene2IsAdditive;
    std::vector<std::shared_ptr<SceneInfo>> needUnloadScene;
    // Pending template loads in request order (they complete in that order too).
    std::vector<std::pair<std::shared_ptr<SceneInfo>, std::shared_ptr<engine::AssetRequest>>> preLoadingScene;
    int preLoadIndex = 0;
};
