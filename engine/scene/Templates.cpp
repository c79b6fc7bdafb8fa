/*
 * Builds node trees from JSON templates. The public entry points load or accept a JSON tree and
 * pass it to Build, which runs BuildNode recursively over nodes, nested templates and children.
 * The whole tree is made detached, owned by unique_ptr, and reaches the parent through
 * Node::AttachDetached only once everything has succeeded, so a failure discards the partial tree.
 * One BuildState travels through the recursion with the registry, the stack of open assets and the
 * error text. Building needs a current Runtime.
 */
#include "engine/scene/Templates.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// BuildNode rejects a key that is not in this list, so a newly supported key has to be added here
// and the array size raised.
constexpr std::array<std::string_view, 7> kNodeKeys = {"name", "active", "layer", "rect", "components", "children", "template"};

// "View/DialogView/SettingDialogView.json" → "SettingDialogView".
std::string FileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.size() > 5 && name.substr(name.size() - 5) == ".json") name.remove_suffix(5);
    return std::string(name);
}

// A message goes either to the caller's string or to the log, not to both. The null result lets
// callers return the report directly.
Node* Report(const std::string& message, std::string* error) {
    if (error) *error = message;
    else Log::Write(LogLevel::Error, message);
    return nullptr;
}

}  // namespace

// Shared by the BuildNode calls of one Build. The assets vector works as a stack: Build puts the
// source name in first, so back() in Fail has an entry to name.
struct Templates::BuildState {
    const ComponentRegistry& registry;
    // The assets being built, outermost first; the last one is the one being read.
    std::vector<std::string> assets;
    std::string error;

    std::nullptr_t Fail(const std::string& nodePath, const std::string& message) {
        error = assets.back() + ": node '" + nodePath + "': " + message;
        return nullptr;
    }
};

Node* Templates::Instantiate(std::string_view assetPath, Node* parent, std::string* error) {
    return Instantiate(assetPath, parent, error, ComponentRegistry::Default());
}

Node* Templates::Instantiate(std::string_view assetPath, Node* parent, std::string* error, const ComponentRegistry& registry) {
    AssetResult<std::shared_ptr<const nlohmann::json>> loaded = Assets::LoadJsonShared(assetPath);
    if (!loaded.ok()) return Report(loaded.error, error);
    return Build(*loaded.value, assetPath, parent, error, registry);
}

Node* Templates::InstantiateJson(const nlohmann::json& tree, std::string_view sourceName, Node* parent, std::string* error,
                                 const ComponentRegistry& registry) {
    return Build(tree, sourceName, parent, error, registry);
}

void Templates::InstantiateAsync(std::string_view assetPath, Node* parent, Completion done) {
    Runtime* runtime = Runtime::Current();
    std::string path(assetPath);
    auto finish = [done = std::move(done)](Node* root, const std::string& error) {
        if (done) done(root, error);
        else if (!root) Log::Write(LogLevel::Error, error);
    };
    if (!runtime) {
        finish(nullptr, path + ": cannot instantiate without a Runtime");
        return;
    }
    // The request can finish later, so the callback holds a weak handle instead of a raw parent
    // pointer. hasParent tells a request for a parentless tree from one whose parent has gone,
    // which the handle alone could not.
    Assets::LoadJsonAsync(path)->OnCompleted(
        [path, finish, parentHandle = Weak<Node>(parent), hasParent = parent != nullptr,
         lifetime = runtime->Lifetime()](const AssetRequest& request) {
            if (lifetime.expired()) {
                finish(nullptr, path + ": the Runtime ended before the template was loaded");
                return;
            }
            if (!request.Json().ok()) {
                finish(nullptr, request.Json().error);
                return;
            }
            Node* target = parentHandle.Get();
            if (hasParent && (!target || target->IsDestroyed())) {
                finish(nullptr, path + ": the parent was destroyed before the template was loaded");
                return;
            }
            std::string error;
            Node* root = Build(request.Json().value, path, target, &error, ComponentRegistry::Default());
            finish(root, error);
        });
}

Node* Templates::Build(const nlohmann::json& tree, std::string_view sourceName, Node* parent, std::string* error,
                       const ComponentRegistry& registry) {
    if (!Runtime::Current()) return Report(std::string(sourceName) + ": cannot instantiate without a Runtime", error);
    if (parent && !parent->_live) {
        return Report(std::string(sourceName) + ": the parent '" + parent->Name() + "' belongs to a template still being built", error);
    }
    BuildState state{registry, {std::string(sourceName)}, {}};
    // The root takes the parent's layer, or "Default" without a parent, and is named after the
    // source file unless the JSON gives a name.
    std::unique_ptr<Node> root = BuildNode(state, tree, "", parent ? parent->Layer() : "Default", FileName(sourceName));
    if (!root) return Report(state.error, error);
    // Clearing on success keeps a message from an earlier call from being read as a failure.
    if (error) error->clear();
    return &Node::AttachDetached(std::move(root), parent);
}

// Applies the keys in a fixed order: name, layer, template, active, rect, components, children.
// The caller links the returned node, so _parent is set only after the node's factories and
// children are done. A null return means state.error is filled.
std::unique_ptr<Node> Templates::BuildNode(BuildState& state, const nlohmann::json& nodeJson, const std::string& parentPath,
                                           const std::string& inheritedLayer, const std::string& defaultName) {
    // Until the name is read the default stands in: "Panel/Node" becomes "Panel/Close" once the
    // name is "Close".
    const std::string where = parentPath.empty() ? defaultName : parentPath + "/" + defaultName;
    if (!nodeJson.is_object()) return state.Fail(where, "a node must be a JSON object");

    // The name comes first: every later message names the node by its path.
    std::string name = defaultName;
    if (auto found = nodeJson.find("name"); found != nodeJson.end()) {
        if (!found->is_string()) return state.Fail(where, "key 'name': expected a string");
        name = found->get<std::string>();
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (auto item = nodeJson.begin(); item != nodeJson.end(); ++item) {
        if (std::find(kNodeKeys.begin(), kNodeKeys.end(), item.key()) == kNodeKeys.end()) {
            return state.Fail(path, "unknown key '" + item.key() + "'");
        }
    }

    std::string layer = inheritedLayer;
    const auto layerKey = nodeJson.find("layer");
    if (layerKey != nodeJson.end()) {
        if (!layerKey->is_string()) return state.Fail(path, "key 'layer': expected a string");
        layer = layerKey->get<std::string>();
    }

    std::unique_ptr<Node> node;
    if (auto reference = nodeJson.find("template"); reference != nodeJson.end()) {
        if (!reference->is_string()) return state.Fail(path, "key 'template': expected an asset path");
        const std::string asset = reference->get<std::string>();
        // An asset still on the stack would end up containing itself: when A uses B and B uses A,
        // the message ends in "A -> B -> A".
        if (std::find(state.assets.begin(), state.assets.end(), asset) != state.assets.end()) {
            std::string chain;
            for (const std::string& outer : state.assets) chain += outer + " -> ";
            return state.Fail(path, "template recursion: " + chain + asset);
        }
        // The stack counts the outermost source too, so that one uses up a level of the limit.
        if (static_cast<int>(state.assets.size()) >= kMaxNesting) {
            return state.Fail(path, "templates nested deeper than " + std::to_string(kMaxNesting) + " (at '" + asset + "')");
        }
        AssetResult<std::shared_ptr<const nlohmann::json>> loaded = Assets::LoadJsonShared(asset);
        if (!loaded.ok()) return state.Fail(path, loaded.error);
        state.assets.push_back(asset);
        // The empty parent path restarts node paths at the template's own root.
        node = BuildNode(state, *loaded.value, "", layer, FileName(asset));
        // Popping before the failure test makes back() name the referring asset again, so the
        // error reads outer node first, inner node after it.
        state.assets.pop_back();
        if (!node) {
            state.error = state.assets.back() + ": node '" + path + "': " + state.error;
            return nullptr;
        }
        // A name or layer written beside the reference overrides the template root's; otherwise
        // the root keeps what the template gave it.
        if (nodeJson.contains("name")) node->SetName(name);
        if (layerKey != nodeJson.end()) node->SetLayer(layer);
    } else {
        node = Node::CreateDetached(name);
        node->SetLayer(layer);
    }

    // From here the keys apply to a fresh node and to a template root alike: rect changes only the
    // values it lists, while components and children come on top of what the template built.
    if (auto active = nodeJson.find("active"); active != nodeJson.end()) {
        if (!active->is_boolean()) return state.Fail(path, "key 'active': expected true or false");
        node->SetActive(active->get<bool>());
    }
    if (auto rect = nodeJson.find("rect"); rect != nodeJson.end()) {
        std::string error;
        if (!ApplyRect(*rect, node->Rect(), error)) return state.Fail(path, "rect: " + error);
    }
    if (auto components = nodeJson.find("components"); components != nodeJson.end()) {
        if (!components->is_array()) return state.Fail(path, "key 'components': expected an array");
        for (const nlohmann::json& entry : *components) {
            // find is meant for objects, so other entries get end(), and is_object() is tested
            // again before type is used.
            const auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (!entry.is_object() || type == entry.end() || !type->is_string()) {
                return state.Fail(path, "a component must be an object with a \"type\" string");
            }
            const std::string typeName = type->get<std::string>();
            const ComponentRegistry::Factory* factory = state.registry.Find(typeName);
            if (!factory) return state.Fail(path, "unknown component type '" + typeName + "'");
            std::string error;
            if (!(*factory)(*node, entry, error)) return state.Fail(path, "component '" + typeName + "': " + error);
        }
    }
    if (auto children = nodeJson.find("children"); children != nodeJson.end()) {
        if (!children->is_array()) return state.Fail(path, "key 'children': expected an array");
        for (const nlohmann::json& childSpec : *children) {
            std::unique_ptr<Node> child = BuildNode(state, childSpec, path, node->Layer(), "Node");
            if (!child) return nullptr;
            // The reference is taken before the move empties child. Both links are in place before
            // UpdateActiveInHierarchy runs.
            Node& linked = *child;
            linked._parent = node.get();
            node->_children.push_back(std::move(child));
            linked.UpdateActiveInHierarchy();
        }
    }
    return node;
}

// A false result can leave some values applied; BuildNode then drops the node. The empty ignore
// list makes "type" an unknown property here.
bool Templates::ApplyRect(const nlohmann::json& rect, RectTransform& transform, std::string& error) {
    PropertyReader reader(rect, {});
    Vector2 v2;
    if (reader.Read("anchorMin", v2)) transform.SetAnchorMin(v2);
    if (reader.Read("anchorMax", v2)) transform.SetAnchorMax(v2);
    if (reader.Read("pivot", v2)) transform.SetPivot(v2);
    if (reader.Read("anchoredPosition", v2)) transform.SetAnchoredPosition(v2);
    if (reader.Read("sizeDelta", v2)) transform.SetSizeDelta(v2);
    // Starting from the current scale keeps its z when only [x, y] is given.
    Vector3 scale = transform.LocalScale();
    if (reader.Read("scale", scale)) transform.SetLocalScale(scale);
    float rotation = 0;
    if (reader.Read("rotation", rotation)) transform.SetLocalRotation(rotation);
    return reader.Finish(error);
}

}  // namespace engine
