/*
 * Builds the list of asset folders, with an environment variable taking precedence over each
 * compiled-in path; shipped content is looked up under the first folder.
 */
#include "app/AssetLocations.h"

#include <cstdlib>

namespace {

std::filesystem::path FromEnvironment(const char* name, const char* fallback) {
    // A variable set to an empty string counts as unset.
    const char* value = std::getenv(name);
    return std::filesystem::path(value && *value ? value : fallback);
}

}  // namespace

std::vector<std::filesystem::path> AssetRoots() {
    return {FromEnvironment("RUNEREEL_ASSETS", RR_ASSET_DIR),
            FromEnvironment("RUNEREEL_GENERATED_ASSETS", RR_GENERATED_ASSET_DIR)};
}

std::filesystem::path ShippedContentDir() { return AssetRoots().front() / "ConfigData"; }
