#pragma once
// Reads an atlas manifest (assets/Sprites/<Atlas>.json) into an AtlasManifest. The format is
// described in tools/README.md: palette colours ("@name"), templates with variables ("$name"),
// emoji sprites with shared defaults, shape sprites made of layers, and the content fields the
// atlas must cover. Every problem is reported with the sprite and field it is in.

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/assetgen/Result.h"
#include "tools/assetgen/SpriteRecipe.h"

namespace assetgen {

class SpriteManifest {
public:
    // `atlasName` is the atlas the manifest describes (its file stem); `file` names it in messages.
    static Result<AtlasManifest> Parse(std::string_view text, const std::string& atlasName, const std::string& file);
    static Result<AtlasManifest> Load(const std::filesystem::path& path);

    // Manifests are named "<Atlas>.atlas.json", so they never shadow the generated "<Atlas>.json"
    // when the game searches assets/ before the generated folder. "RuneIconAltas.atlas.json"
    // describes the atlas "RuneIconAltas".
    static constexpr std::string_view kSuffix = ".atlas.json";
    static std::string AtlasNameOf(const std::filesystem::path& manifest);
};

}  // namespace assetgen
