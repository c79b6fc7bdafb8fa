#pragma once
// LoadedTemplate: a view template read and parsed once, then built as often as a screen needs it
// without touching the disk again — the battle screen makes cell copies for its animations,
// item views and effect projectiles while a battle runs. Shared (read-only) by every view that
// builds from it. Game thread only.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

class LoadedTemplate {
public:
    // Null with `error` set when the asset cannot be read.
    static std::shared_ptr<const LoadedTemplate> Load(std::string_view assetPath, std::string& error);

    // A new node tree under `parent` (null: a root); null with `error` when it cannot be built.
    engine::Node* Instantiate(engine::Node* parent, std::string* error = nullptr) const;
    const std::string& AssetPath() const { return _assetPath; }

    LoadedTemplate(std::string assetPath, nlohmann::json tree) : _assetPath(std::move(assetPath)), _tree(std::move(tree)) {}

private:
    std::string _assetPath;
    nlohmann::json _tree;
};
