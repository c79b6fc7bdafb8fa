#pragma once
// Templates: builds node trees from template assets — views, scenes, prefabs — described in JSON.
//
// ---- Format ----------------------------------------------------------------------------------
//   {"name": "Root", "active": true, "layer": "UI",
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//             "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "scale": [1, 1, 1], "rotation": 0},
//    "components": [{"type": "Canvas", "sortingOrder": 0}, ...],
//    "children": [ <node>, ... ]}
// Every key is optional. "name" defaults to the asset's file name for the root and "Node" below
// it; "layer" defaults to the parent's; "rect" values default as for a new node (see
// RectTransform.h). Components are built by type through a ComponentRegistry, in the order listed.
// A child of the form {"template": "Prefabs/Slot", ...} instantiates that template in its place;
// its other keys override the nested root ("name", "active", "layer", "rect" values) or add to it
// ("components", "children"). Unknown keys are errors.
//
// ---- Building --------------------------------------------------------------------------------
// The whole tree is built first, detached and without hooks; only when all of it succeeded is it
// placed under `parent` (null: as a new root of the current Runtime) and Awake / OnEnable run
// through it, parent first. A failure leaves nothing behind and returns null with an error that
// names the asset path, the node's path inside the template and the component or property:
//   "View/DialogView/SettingDialogView: node 'Root/Panel/Close': component 'Graphic': property 'color': expected …"
// A nested template's error is prefixed with the referring asset and node. Templates that refer
// to themselves (directly or through others) and nesting deeper than kMaxNesting are errors.
// With `error` null the message goes to the log instead.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Weak.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace engine {

class Templates {
public:
    static constexpr int kMaxNesting = 16;

    // Loads the template asset (Assets::LoadJsonShared: parsed once while the file is unchanged)
    // and builds it with ComponentRegistry::Default().
    static Node* Instantiate(std::string_view assetPath, Node* parent = nullptr, std::string* error = nullptr);
    static Node* Instantiate(std::string_view assetPath, Node* parent, std::string* error, const ComponentRegistry& registry);

    // Builds from an already parsed document; `sourceName` stands for the asset path in errors.
    // Nested "template" references are still loaded from assets.
    static Node* InstantiateJson(const nlohmann::json& tree, std::string_view sourceName, Node* parent = nullptr,
                                 std::string* error = nullptr, const ComponentRegistry& registry = ComponentRegistry::Default());

    // Loads the asset on the assets worker and builds it in a later frame (Assets::PumpAsync, at
    // the start of a frame); nested templates load synchronously then. `done` receives the new
    // root, or null and the error. A parent destroyed in the meantime is an error (nothing is
    // built). `done` may be empty.
    using Completion = std::function<void(Node* root, const std::string& error)>;
    static void InstantiateAsync(std::string_view assetPath, Node* parent, Completion done);

private:
    struct BuildState;
    static Node* Build(const nlohmann::json& tree, std::string_view sourceName, Node* parent, std::string* error,
                       const ComponentRegistry& registry);
    static std::unique_ptr<Node> BuildNode(BuildState& state, const nlohmann::json& nodeJson, const std::string& parentPath,
                                           const std::string& inheritedLayer, const std::string& defaultName);
    static bool ApplyRect(const nlohmann::json& rect, RectTransform& transform, std::string& error);
};

}  // namespace engine
