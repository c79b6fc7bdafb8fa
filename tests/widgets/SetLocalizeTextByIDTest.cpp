/*
 * Checks that labels built from a JSON template take their text from the language table by id as
 * they are created, without a frame being run. A table with one entry is installed first, then
 * three nodes are built through a local registry: one with a known id, one with an id the table
 * lacks, and one without a Text.
 */
#include "widgets/SetLocalizeTextByID.h"

#include "config/TableFixture.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "widgets/WidgetComponents.h"

namespace {

using ConfigData::Conf_Language;

engine::Node* Build(const char* json) {
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    engine::RegisterUiComponents(registry);
    RegisterWidgetComponents(registry);
    std::string error;
    engine::Node* node = engine::Templates::InstantiateJson(nlohmann::json::parse(json), "test", nullptr, &error, registry);
    EXPECT_TRUE(error.empty()) << error;
    return node;
}

TEST_F(ConfigTablesTest, TemplateLabelsTakeTheirTextWhenCreated) {
    InstallTable<Conf_Language>(R"([{"m_id":7,"m_textCN":"开始 战斗"}])");
    engine::Runtime runtime;
    engine::Node* root = Build(R"({"name":"Root","children":[
        {"name":"Known","components":[{"type":"Text"},{"type":"SetLocalizeTextByID","id":7}]},
        {"name":"Missing","components":[{"type":"Text"},{"type":"SetLocalizeTextByID","id":99}]},
        {"name":"Bare","components":[{"type":"SetLocalizeTextByID","id":7}]}]})");
    ASSERT_NE(root, nullptr);
    // The ASCII space in the table comes out as the full-width space U+3000. An unknown id shows
    // itself as [T:99], and a node without a Text still builds.
    EXPECT_EQ(root->Find("Known")->GetComponent<engine::Text>()->GetText(), "开始\u3000战斗");
    EXPECT_EQ(root->Find("Missing")->GetComponent<engine::Text>()->GetText(), "[T:99]");
    EXPECT_EQ(root->Find("Bare")->GetComponent<engine::Text>(), nullptr);
}

}  // namespace
