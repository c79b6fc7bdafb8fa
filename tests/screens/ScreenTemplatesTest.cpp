/*
 * Walks the View and Scenes folders of the shipped assets and instantiates what it finds there,
 * expecting a node from each template and an empty error list after a frame has run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "screens/ScreenTestKit.h"

namespace {

// Every shipped view and scene template builds with the game's components, without an error.
class ScreenTemplatesTest : public gametest::ScreenTest {};

TEST_F(ScreenTemplatesTest, EveryViewAndSceneTemplateBuilds) {
    std::vector<std::string> paths;
    const std::filesystem::path assets(RR_ASSET_DIR);
    for (const char* folder : {"View", "Scenes"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            // Templates are named relative to the asset root, without extension and with forward
            // slashes: View/A/B.json becomes View/A/B.
            std::string path = std::filesystem::relative(entry.path(), assets).replace_extension().generic_string();
            paths.push_back(path);
        }
    }
    // Without this floor, an empty walk would pass unnoticed.
    ASSERT_GE(paths.size(), 14u);
    for (const std::string& path : paths) {
        std::string error;
        engine::Node* root = engine::Templates::Instantiate(path, nullptr, &error);
        EXPECT_NE(root, nullptr) << path << ": " << error;
        if (root) engine::Node::Destroy(*root);
    }
    Frames();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
