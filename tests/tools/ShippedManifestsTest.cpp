// The manifests in assets/ must parse and cover the shipped content; the build checks this
// too, but here a broken manifest shows up as a named test failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tools/assetgen/ContentCoverage.h"
#include "tools/assetgen/SoundGenerator.h"
#include "tools/assetgen/SoundManifest.h"
#include "tools/assetgen/SpriteManifest.h"

namespace assetgen {
namespace {

// The folder comes in as a macro from the build, so the tests don't depend on the working
// directory.
const std::filesystem::path kAssets = RR_ASSET_DIR;

// Walks the sprite folder, parses the manifests in it, collects the sprite names the content
// tables ask for through "covers", and compares them with the sprites the manifest defines.
TEST(ShippedManifests, EveryAtlasParsesAndCoversTheContent) {
    int atlases = 0;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "Sprites")) {
        if (!entry.path().string().ends_with(SpriteManifest::kSuffix)) continue;
        ++atlases;
        const auto manifest = SpriteManifest::Load(entry.path());
        // A manifest that fails to parse ends the test here, since its value is read next; a
        // coverage gap below is only recorded, so the remaining atlases are still checked.
        ASSERT_TRUE(manifest.ok()) << manifest.error();
        names.insert(manifest.value().name);
        const auto needs = ContentCoverage::Collect(kAssets / "ConfigData", manifest.value().covers);
        ASSERT_TRUE(needs.ok()) << needs.error();
        std::set<std::string> sprites;
        for (const SpriteRecipe& s : manifest.value().sprites) sprites.insert(s.name);
        const Status covered = ContentCoverage::Check(needs.value(), sprites, manifest.value().name, "");
        EXPECT_TRUE(covered.ok()) << covered.error();
    }
    // Guards against a loop that found nothing and so checked nothing.
    EXPECT_GE(atlases, 5);
    for (const char* required :
         {"RuneIconAltas", "RuneAttributeIconAltas", "PropsIconAltas", "OpeningComicAltas", "UISkinAltas"}) {
        // Counting in a set gives 0 or 1, so this tests presence.
        EXPECT_EQ(names.count(required), 1u) << required;
    }
}

TEST(ShippedManifests, SoundsParseAndCoverTheContent) {
    const auto data = SoundManifest::Load(kAssets / "Audio/sounds.json");
    ASSERT_TRUE(data.ok()) << data.error();
    const Status covered = SoundGenerator::CheckCoverage(data.value(), kAssets / "ConfigData");
    EXPECT_TRUE(covered.ok()) << covered.error();
}

}  // namespace
}  // namespace assetgen
