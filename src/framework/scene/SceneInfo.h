#pragma once
// SceneInfo: one node of the scene graph — a scene by name, its loaded template, its instantiated
// root, and the scenes that may follow it. The graph (_map) is read once from the asset
// "sceneGraph" by ScenePrefabMag; the run-time nodes (AllScene) are made from it on demand by
// GetOrCreate and dropped again when their scene is unloaded.
//
// Graph asset: {"_in": {"1": "Splash", …}, "_ili": {"1": [2], …}}: scene id → base name, and
// scene id → ids of the scenes that may follow. A node's name is the base name + " Scene".
//
// Nodes are shared (the graph's run-time map, ScenePrefabMag's lists and the clones made to
// destroy an old instance). Game thread only; the statics are reset by ResetState.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"

class SceneInfo {
public:
    SceneInfo(std::string name, std::vector<std::string> nextScenes);

    const std::string& name() const { return _name; }
    const std::vector<std::string>& nextScenes() const { return _nextScenes; }

    // The loaded template, or null while not loaded (or when the load failed).
    std::shared_ptr<const nlohmann::json> sceneTemplate;
    // The instantiated scene root, or empty.
    engine::Weak<engine::Node> obj;
    // Loading has been started.
    bool preLoad = false;
    // A detached copy kept only to destroy an old instance.
    bool isCloneInfo = false;

    // A copy (same name, template and obj) marked preLoad and isCloneInfo.
    std::shared_ptr<SceneInfo> CloneForUnload() const;

    // ---- The graph ---------------------------------------------------------------------------
    // Replaces the graph with the one described by `graph`; false with `error` for a malformed
    // document (the graph is then empty). Clears AllScene.
    static bool ReadGraph(const nlohmann::json& graph, std::string& error);
    // The run-time node of a scene of the graph, created when absent. Null, with the error
    // "Map中不存在此场景信息" logged, for a name that is not in the graph.
    static std::shared_ptr<SceneInfo> GetOrCreate(std::string_view name);
    // Whether the graph names this scene.
    static bool InGraph(std::string_view name);
    static std::map<std::string, std::shared_ptr<SceneInfo>, std::less<>>& AllScene();
    static void ResetState();

private:
    std::string _name;
    std::vector<std::string> _nextScenes;
};
