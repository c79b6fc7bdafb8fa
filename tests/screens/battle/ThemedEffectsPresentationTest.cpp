// With a screen: the special looks draw their projectiles and bursts (pooled visuals under the
// cell views, the machine or the monster) and the battle keeps the timing it has without them.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/battle/Monster.h"
#include "core/effect/HeldBattleFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/battle/BattleScreenPresentation.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"
#include "screens/rune/CellViews.h"

namespace {

// Fires themed attacks in a held battle and records which named visuals appear in the node tree,
// which sprites they show and how many frames the effect queue takes. SetUp prepares the atlas,
// the projectile template and the tables; a test then attaches a presentation, creates the views
// and calls Strike with the nodes to watch. CreateViews has to come before CellNode, which reads
// the current RuneMonoPlatform. Strike adds to seen and sprites without emptying them, so a test
// that strikes more than once clears them in between.
class ThemedEffectsPresentationTest : public HeldBattleTest {
protected:
    void SetUp() override {
        HeldBattleTest::SetUp();
        InstallEffectsAtlas();
        engine::Tweens::Install(Runtime());
        WriteAsset(std::string(BattleScreenPresentation::kProjectileTemplate) + ".json", R"({"name":"UI_Causeharm"})");
        // Rune 1 is the target and has no effect. Runes 2 to 5 each own one effect, so the owner
        // passed to Strike picks the look: 2 leads to effect 20, 3 to 30, 4 to 40 and 5 to 50.
        InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10},
          {"m_id":2,"m_baseDamage":1,"m_effect":[20]},{"m_id":3,"m_baseDamage":1,"m_effect":[30]},
          {"m_id":4,"m_baseDamage":1,"m_effect":[40]},{"m_id":5,"m_baseDamage":1,"m_effect":[50]}])");
        // Effects 30, 40 and 50 differ only in m_specialEffectsId, so that field alone separates
        // water, missile and bomb. Effects 20 and 50 share the id 3 but not the effect type, and
        // still draw different visuals.
        InstallTable<ConfigData::Conf_Effect>(R"([
          {"m_id":20,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[5,3,10],"m_specialEffectsId":3},
          {"m_id":30,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[1,1,10,0],"m_effectRangeType":4,"m_specialEffectsId":1},
          {"m_id":40,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[1,1,10,0],"m_effectRangeType":4,"m_specialEffectsId":2},
          {"m_id":50,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[1,1,10,0],"m_effectRangeType":4,"m_specialEffectsId":3}])");
    }

    // An effects atlas with one small frame for each visual the tests fire.
    static void InstallEffectsAtlas() {
        // The frames lie side by side in one row: seven names of 8 pixels put the last frame at x
        // = 48 and leave x at 56.
        nlohmann::json frames = nlohmann::json::object();
        int x = 0;
        for (const char* name : {"UI_Machine", "UI_Machine_Hit", "UI_Water", "UI_Water_Hit", "UI_Missile", "UI_Missile_Hit", "UI_Atomic bomb"}) {
            frames[name] = {{"frame", {{"x", x}, {"y", 0}, {"w", 8}, {"h", 8}}}};
            x += 8;
        }
        // x is now the total width, so the declared size and the texture agree at 56 by 8 and
        // every frame lies inside.
        const nlohmann::json doc = {{"frames", frames}, {"meta", {{"size", {{"w", x}, {"h", 8}}}, {"scale", 1}}}};
        auto atlas = engine::SpriteAtlas::FromJson(doc, engine::Texture::Create(x, 8), BattleScreenPresentation::kEffectsAtlas);
        ASSERT_TRUE(atlas.ok()) << atlas.error;
        engine::SpriteCache::Put(BattleScreenPresentation::kEffectsAtlas, atlas.value);
    }

    // The 16 cell views of a battle screen, 200 units apart, indexed for the presentation.
    void CreateViews() { _grid = celltest::CreateCellViews(); }

    // Places `owner` at (0, 0) and one target, fires the attack and runs the queue frame by frame,
    // noting every named visual seen under `watched`; returns the frames it took.
    int Strike(int owner, std::vector<std::pair<engine::Node*, std::string>> watched) {
        const auto rune = PlaceRune(owner, {0, 0});
        PlaceRune(1, {3, 3});
        // Runs the queue before the attack, so work left by the two placements is not counted in
        // the frames returned.
        EXPECT_TRUE(RunQueue());
        rune->OnAfterRoleAttack();
        bool done = false;
        Executor().OnEffectQueueExecuteFinish.Attach([&done] { done = true; });
        Executor().SortAndExecute();
        int frames = 0;
        // The cap ends the wait if the queue never finishes; the result is then 1200.
        while (!done && frames < 1200) {
            Frames(1);
            ++frames;
            for (const auto& [node, name] : watched) {
                // Looked up anew each frame, because pooled visuals come and go during the strike.
                const engine::Node* visual = node != nullptr ? node->Find(name) : nullptr;
                if (visual == nullptr) continue;
                seen.insert(name);
                const auto* image = visual->GetComponent<engine::Image>();
                // Only a visual with an image and a sprite counts here, so comparing this set with
                // seen exposes one drawn without a picture.
                if (image != nullptr && image->GetSprite() != nullptr) sprites.insert(image->GetSprite()->Name());
            }
        }
        return frames;
    }

    engine::Node* CellNode(RuneCell cell) const { return &RuneMonoPlatform::Current()->Item(cell)->GetNode(); }

    std::set<std::string> seen;
    // The sprites those visuals showed.
    std::set<std::string> sprites;
    engine::Node* _grid = nullptr;
};

TEST_F(ThemedEffectsPresentationTest, MachineGunBulletsAndBurstsAreDrawnWithTheHeadlessTiming) {
    // The baseline runs with no presentation set and nothing to watch.
    const int headless = Strike(2, {});
    // A fresh rune platform lets the second strike use the same cells. The monster stays, which is
    // why its hp is noted here.
    Platform().Dispose();
    RunePlatform::SetCurrent(std::make_unique<RunePlatform>());
    const std::int64_t afterHeadless = MonsterHp();

    BattleScreenPresentation presentation;
    Battle().SetPresentation(&presentation);
    CreateViews();
    const int drawn = Strike(2, {{CellNode({0, 0}), "UI_Machine"}, {CellNode({0, 0}), "UI_Machine_Hit"}});
    EXPECT_EQ(drawn, headless);
    EXPECT_EQ(seen, (std::set<std::string>{"UI_Machine", "UI_Machine_Hit"}));
    EXPECT_EQ(afterHeadless - MonsterHp(), 30);
    // The bursts go back to their pool after their lifetime.
    Seconds(BattleScreenPresentation::kBurstLifeTime);
    EXPECT_EQ(CellNode({0, 0})->Find("UI_Machine_Hit"), nullptr);
    // The presentation is a local of this test, so the battle must let go of its address before it
    // is destroyed.
    Battle().SetPresentation(nullptr);
}

TEST_F(ThemedEffectsPresentationTest, WaterMissileAndBombDrawTheirOwnVisuals) {
    BattleScreenPresentation presentation;
    Battle().SetPresentation(&presentation);
    CreateViews();
    engine::Node* monster = &Battle().Monster()->GetNode();
    Strike(3, {{CellNode({0, 0}), "UI_Water"}, {CellNode({0, 0}), "UI_Water_Hit"}});
    EXPECT_EQ(seen, (std::set<std::string>{"UI_Water", "UI_Water_Hit"}));
    EXPECT_EQ(sprites, seen) << "each visual shows the effects' sprite of its name";

    seen.clear();
    // Frees (0, 0) for the next owner; the queue then runs so the removal is not mixed into the
    // next strike.
    Platform().RemoveRune(Platform().Item({0, 0}), {});
    ASSERT_TRUE(RunQueue());
    sprites.clear();
    // The missile is found under the firing cell, its burst under the monster.
    Strike(4, {{CellNode({0, 0}), "UI_Missile"}, {monster, "UI_Missile_Hit"}});
    EXPECT_EQ(seen, (std::set<std::string>{"UI_Missile", "UI_Missile_Hit"}));
    EXPECT_EQ(sprites, seen);

    seen.clear();
    Platform().RemoveRune(Platform().Item({0, 0}), {});
    ASSERT_TRUE(RunQueue());
    // The bomb is found under the grid rather than a cell. UI_Causeharm has no frame in the test
    // atlas, so sprites are not compared this time.
    Strike(5, {{_grid, "UI_Atomic bomb"}, {CellNode({0, 0}), "UI_Causeharm"}});
    EXPECT_EQ(seen, (std::set<std::string>{"UI_Atomic bomb", "UI_Causeharm"}));
    Battle().SetPresentation(nullptr);
}

}  // namespace
