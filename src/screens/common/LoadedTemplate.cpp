/*
 * Separates reading a template, which happens once in Load, from building nodes, which Instantiate
 * repeats from the JSON kept in memory.
 */
#include "screens/common/LoadedTemplate.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Templates.h"

std::shared_ptr<const LoadedTemplate> LoadedTemplate::Load(std::string_view assetPath, std::string& error) {
    engine::AssetResult<nlohmann::json> document = engine::Assets::LoadJson(assetPath);
    if (!document.ok()) {
        // Written only on failure, so callers must test the returned pointer, not a string that
        // may hold an earlier error.
        error = document.error;
        return nullptr;
    }
    return std::make_shared<const LoadedTemplate>(std::string(assetPath), std::move(document.value));
}

engine::Node* LoadedTemplate::Instantiate(engine::Node* parent, std::string* error) const {
    return engine::Templates::InstantiateJson(_tree, _assetPath, parent, error);
}
