// The shipped content as a whole: the markup of its texts names runes and sprites that exist, every
// effect type and every special variant is carried by some rune or item, and every boss theme has
// a boss to play under. The content checker looks at single rows; these are properties of the set.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ContentCheckerEffectRules.h"
#include "config/ConfigData/Conf_Effect.h"
#include "config/ConfigData/Conf_MusicDetail.h"
#include "config/TableFixture.h"

namespace {

using namespace ConfigData;

class ShippedContentTest : public ConfigTablesTest {
protected:
    void SetUp() override {
        ConfigTablesTest::SetUp();
        engine::Assets::SetRoots({RR_ASSET_DIR});
        TablestoreSingle<Conf_Effect>::ResetState();
        TablestoreSingle<Conf_MusicDetail>::ResetState();
    }
    void TearDown() override {
        TablestoreSingle<Conf_Effect>::ResetState();
        TablestoreSingle<Conf_MusicDetail>::ResetState();
        ConfigTablesTest::TearDown();
    }

    // The sprite names an atlas manifest makes.
    static std::set<std::string> SpritesOf(const std::string& atlas) {
        std::ifstream file(std::filesystem::path(RR_ASSET_DIR) / "Sprites" / (atlas + ".atlas.json"));
        const nlohmann::json manifest = nlohmann::json::parse(file, nullptr, false);
        std::set<std::string> names;
        if (manifest.is_discarded()) return names;
        for (const nlohmann::json& sprite : manifest.value("sprites", nlohmann::json::array())) {
            names.insert(sprite.value("name", ""));
        }
        return names;
    }
};

// Every "#…#" token of every text: "#Rune_<id>#" naming a rune, or "#IM_<atlas>/<sprite>#" naming a
// sprite of an atlas the inline images can show. Anything else would be shown as a handler error.
TEST_F(ShippedContentTest, TextMarkupNamesExistingRunesAndSprites) {
    const Conf_Language* language = TablestoreSingle<Conf_Language>::ins();
    const Conf_Rune* runes = TablestoreSingle<Conf_Rune>::ins();
    ASSERT_TRUE(language && runes);
    std::map<std::string, std::set<std::string>> atlases;
    for (const char* atlas : {"RuneIconAltas", "RuneAttributeIconAltas", "PropsIconAltas"}) {
        atlases[atlas] = SpritesOf(atlas);
        ASSERT_FALSE(atlases[atlas].empty()) << atlas;
    }
    int links = 0;
    int icons = 0;
    for (const Conf_Language_Struct& row : language->DataList()) {
        for (const std::string& text : {row.textCN(), row.textEN()}) {
            std::size_t open = text.find('#');
            while (open != std::string::npos) {
                const std::size_t close = text.find('#', open + 1);
                ASSERT_NE(close, std::string::npos) << "text " << row.id() << ": unclosed token in " << text;
                const std::string token = text.substr(open + 1, close - open - 1);
                SCOPED_TRACE("text " + std::to_string(row.id()) + ": #" + token + "#");
                if (token.starts_with("Rune_")) {
                    EXPECT_NE(runes->Item(std::stoi(token.substr(5))), nullptr);
                    ++links;
                } else {
                    ASSERT_TRUE(token.starts_with("IM_") && token.find('/') != std::string::npos);
                    const std::string path = token.substr(3);
                    const std::string atlas = path.substr(0, path.find('/'));
                    ASSERT_EQ(atlases.count(atlas), 1u);
                    EXPECT_EQ(atlases[atlas].count(path.substr(atlas.size() + 1)), 1u);
                    ++icons;
                }
                open = text.find('#', close + 1);
            }
        }
    }
    EXPECT_GT(links, 0);
    EXPECT_GT(icons, 0);
}

TEST_F(ShippedContentTest, EveryEffectTypeAndSpecialVariantIsCarried) {
    const Conf_Effect* effects = TablestoreSingle<Conf_Effect>::ins();
    const Conf_Rune* runes = TablestoreSingle<Conf_Rune>::ins();
    const Conf_Item* items = TablestoreSingle<Conf_Item>::ins();
    ASSERT_TRUE(effects && runes && items);
    std::set<int> carried;
    for (const Conf_Rune_Struct& rune : runes->DataList()) carried.insert(rune.effect().begin(), rune.effect().end());
    for (const Conf_Item_Struct& item : items->DataList()) {
        carried.insert(item.effectList().begin(), item.effectList().end());
    }
    std::set<Conf_EffectType_Enum> types;
    std::set<std::pair<Conf_EffectType_Enum, int>> variants;
    for (const int id : carried) {
        const Conf_Effect_Struct* effect = effects->Item(id);
        ASSERT_NE(effect, nullptr) << id;
        types.insert(effect->effectType());
        variants.emplace(effect->effectType(), effect->specialEffectsId());
    }
    for (const auto& member : EnumMembers<Conf_EffectType_Enum>()) {
        EXPECT_EQ(types.count(member.value), 1u) << member.name;
        const EffectTypeRule* rule = FindEffectTypeRule(member.value);
        ASSERT_NE(rule, nullptr) << member.name;
        for (const int special : rule->specialIds) {
            EXPECT_EQ(variants.count({member.value, special}), 1u) << member.name << " special " << special;
        }
    }
}

TEST_F(ShippedContentTest, EveryBossThemeHasAFoughtBoss) {
    const Conf_MusicDetail* music = TablestoreSingle<Conf_MusicDetail>::ins();
    const Conf_Monster* monsters = TablestoreSingle<Conf_Monster>::ins();
    ASSERT_TRUE(music && monsters);
    std::set<int> bossMusic;
    const auto& rows = monsters->DataList();
    // The last row is the increment of the endless sequence, never fought as itself.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].isBoss()) bossMusic.insert(static_cast<int>(rows[i].bgm()));
    }
    int themes = 0;
    for (const Conf_MusicDetail_Struct& row : music->DataList()) {
        if (!row.enumName().starts_with("BossBgm")) continue;
        ++themes;
        EXPECT_EQ(bossMusic.count(row.id()), 1u) << row.enumName();
    }
    EXPECT_GT(themes, 0);
}

}  // namespace
