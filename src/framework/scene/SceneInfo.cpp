/*
 * Keeps two tables behind one function-local static: the successor names read from the graph
 * document, and the shared run-time nodes made from them on first request. ReadGraph has to fill
 * the first table before GetOrCreate can answer a node. ReadGraph and ResetState empty both tables
 * together.
 */
#include "framework/scene/SceneInfo.h"

#include <utility>

#include "framework/common/Logger.h"
#include "engine/core/GlobalState.h"

namespace {

struct Graph {
    // _map: scene name → names of the scenes that may follow it.
    std::map<std::string, std::vector<std::string>, std::less<>> map;
    std::map<std::string, std::shared_ptr<SceneInfo>, std::less<>> allScene;
};

// The second static exists to register ResetState exactly once, on the first call.
Graph& TheGraph() {
    static Graph graph;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&SceneInfo::ResetState);
    return graph;
}

}  // namespace

SceneInfo::SceneInfo(std::string name, std::vector<std::string> nextScenes)
    : _name(std::move(name)), _nextScenes(std::move(nextScenes)) {}

// The clone carries the old root on, so the caller can empty `obj` on the live node and build a
// new instance there.
std::shared_ptr<SceneInfo> SceneInfo::CloneForUnload() const {
    auto clone = std::make_shared<SceneInfo>(_name, _nextScenes);
    clone->sceneTemplate = sceneTemplate;
    clone->obj = obj;
    clone->preLoad = true;
    clone->isCloneInfo = true;
    return clone;
}

bool SceneInfo::ReadGraph(const nlohmann::json& graph, std::string& error) {
    Graph& state = TheGraph();
    state.map.clear();
    state.allScene.clear();
    if (!graph.is_object() || !graph.contains("_in") || !graph["_in"].is_object() || !graph.contains("_ili") ||
        !graph["_ili"].is_object()) {
        error = "场景图格式错误: 需要对象成员 \"_in\" 和 \"_ili\"";
        return false;
    }
    const nlohmann::json& names = graph["_in"];
    const nlohmann::json& links = graph["_ili"];
    // Entries gather in a local map and reach the shared state only once the whole document has
    // passed, so an error halfway leaves an empty graph, not a partial one.
    std::map<std::string, std::vector<std::string>, std::less<>> built;
    for (const auto& [id, baseName] : names.items()) {
        if (!baseName.is_string()) {
            error = "场景图格式错误: \"_in\"." + id + " 应为字符串";
            return false;
        }
        const auto successors = links.find(id);
        if (successors == links.end() || !successors->is_array()) {
            error = "场景图格式错误: \"_ili\" 缺少场景 " + id + " 的后继数组";
            return false;
        }
        std::vector<std::string> next;
        for (const nlohmann::json& successor : *successors) {
            // Ids are text keys, so the number 2 is looked up as "2". With "_in" {"1": "Splash",
            // "2": "Home"} and "_ili" {"1": [2], "2": []}, "Splash Scene" gets ["Home Scene"] and
            // "Home Scene" gets an empty list.
            const std::string successorId = successor.is_number_integer() ? std::to_string(successor.get<long long>())
                                            : successor.is_string()       ? successor.get<std::string>()
                                                                          : std::string();
            const auto successorName = names.find(successorId);
            if (successorName == names.end() || !successorName->is_string()) {
                error = "场景图格式错误: 场景 " + id + " 的后继 " + successor.dump() + " 不存在";
                return false;
            }
            next.push_back(successorName->get<std::string>() + " Scene");
        }
        built[baseName.get<std::string>() + " Scene"] = std::move(next);
    }
    state.map = std::move(built);
    return true;
}

// Repeated calls answer the same object while it stays in AllScene; ScenePrefabMag needs this
// because it matches pending loads by pointer.
std::shared_ptr<SceneInfo> SceneInfo::GetOrCreate(std::string_view name) {
    Graph& state = TheGraph();
    if (auto found = state.allScene.find(name); found != state.allScene.end()) return found->second;
    const auto inGraph = state.map.find(name);
    if (inGraph == state.map.end()) {
        Logger::Error("Map中不存在此场景信息: " + std::string(name));
        return nullptr;
    }
    auto node = std::make_shared<SceneInfo>(inGraph->first, inGraph->second);
    state.allScene.emplace(inGraph->first, node);
    return node;
}

bool SceneInfo::InGraph(std::string_view name) { return TheGraph().map.contains(name); }

std::map<std::string, std::shared_ptr<SceneInfo>, std::less<>>& SceneInfo::AllScene() { return TheGraph().allScene; }

void SceneInfo::ResetState() {
    TheGraph().map.clear();
    TheGraph().allScene.clear();
}
