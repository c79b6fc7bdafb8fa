// Bullet, spin weight and spin range effects (types 984, 985, 986, 987, 989, 990, 999).

#include <gtest/gtest.h>

#include "core/effect/BaseEffect.h"
#include "core/effect/EffectFamilyFixture.h"
#include "core/effect/buff/EmissionBulletAdditionalBuff.h"
#include "core/effect/bullet/AddOnceLottoWeightByBulletCountEffect.h"
#include "core/rune/GameRandomizerData.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

namespace {

using ConfigData::Conf_EffectRangeType_Enum;

// Rune 1, 2 plain; 6xx own one effect each. Triggers: APPEAR 1, ROUND_BEGIN 3,
// AFTER_ROLE_ATTACK 6. Ranges: CROSS 2, ALL 4. Id types: RUNE 1, ATTRIBUTE 2.
constexpr const char* kRunes = R"([
  {"m_id":1,"m_type":1,"m_baseDamage":10,"m_weight":10},
  {"m_id":2,"m_type":2,"m_baseDamage":20,"m_weight":10},
  {"m_id":687,"m_type":3,"m_baseDamage":1,"m_effect":[987]},
  {"m_id":686,"m_type":3,"m_baseDamage":1,"m_effect":[986]},
  {"m_id":684,"m_type":3,"m_baseDamage":1,"m_effect":[984]},
  {"m_id":685,"m_type":3,"m_baseDamage":1,"m_effect":[985]},
  {"m_id":689,"m_type":1,"m_baseDamage":1,"m_effect":[989]},
  {"m_id":690,"m_type":3,"m_baseDamage":1,"m_effect":[990]},
  {"m_id":699,"m_type":3,"m_baseDamage":1,"m_effect":[999]}
])";

// How the tests read the parameters: 987 loads 5 bullets, fires 2 per attack and deals 10 with
// each; 986 gives rune 687 3 bullets; 984 adds weight 5 to rune 2 for each bullet fired; 985 gives
// rune 687 one extra shot; 989 filters by type 1 and sets range 1; 990 adds weight 7 to rune 2.
constexpr const char* kEffects = R"([
  {"m_id":987,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[5,2,10]},
  {"m_id":986,"m_effectType":986,"m_triggerType":3,"m_paramDataList":[1,687,3]},
  {"m_id":984,"m_effectType":984,"m_triggerType":1,"m_paramDataList":[1,2,5]},
  {"m_id":985,"m_effectType":985,"m_triggerType":1,"m_paramDataList":[1,687,1]},
  {"m_id":989,"m_effectType":989,"m_triggerType":1,"m_paramDataList":[2,1,1],"m_effectRangeType":2},
  {"m_id":990,"m_effectType":990,"m_triggerType":1,"m_paramDataList":[1,2,7]},
  {"m_id":999,"m_effectType":999,"m_triggerType":1,"m_paramDataList":[]}
])";

class BulletAndSpinEffectsTest : public EffectFamilyTest {
protected:
    void SetUp() override {
        EffectFamilyTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(kRunes);
        InstallTable<ConfigData::Conf_Effect>(kEffects);
        InstallTable<ConfigData::Conf_Item>(R"([{"m_id":90,"m_effectList":[985]},{"m_id":91,"m_effectList":[984]}])");
        Orvel::Event::EventManager::AddListener<EmissionBulletEve>(this, &BulletAndSpinEffectsTest::OnBullet);
    }
    void TearDown() override {
        // The listener points at this fixture, so it has to go before the fixture is destroyed.
        Orvel::Event::EventManager::RemoveListener<EmissionBulletEve>(this, &BulletAndSpinEffectsTest::OnBullet);
        EffectFamilyTest::TearDown();
    }
    void OnBullet() { ++_bullets; }
    // One role attack: the gun fires; returns the damage it dealt.
    std::int64_t Attack(const std::shared_ptr<BaseRune>& gun) {
        // Measured as the monster's loss over the whole queue run, so it covers whatever else the
        // queue deals in that time.
        const std::int64_t before = MonsterHp();
        gun->OnAfterRoleAttack();
        EXPECT_TRUE(RunQueue());
        return before - MonsterHp();
    }
    // Hands the item to the battle and raises its gain moment. APPEAR effects have run by the time
    // it returns.
    std::shared_ptr<BaseProps> Hold(int confId) {
        auto props = std::make_shared<BaseProps>(confId);
        Battle().ObtainProps(props);
        props->OnAddToPlatform();
        EXPECT_TRUE(RunQueue());
        return props;
    }
    int _bullets = 0;
};

TEST_F(BulletAndSpinEffectsTest, GunFiresItsShareEachAttackUntilEmptyAndASupplementReloadsIt) {
    const auto gun = Place(687, {0, 0});
    EXPECT_EQ(gun->EffectNeedBulletNum(), 5);
    // The load of 5 goes out as 2, 2, 1 and 0 shots of 10 damage, hence 20, 20, 10, 0 and five
    // bullet events in all.
    EXPECT_EQ(Attack(gun), 20);
    EXPECT_EQ(Attack(gun), 20);
    EXPECT_EQ(Attack(gun), 10);
    EXPECT_EQ(Attack(gun), 0);
    EXPECT_EQ(_bullets, 5);
    EXPECT_EQ(gun->EffectNeedBulletNum(), 0);

    Place(686, {3, 3});
    Place(1, {1, 1});  // no bullet counter: not reloaded
    RoundBegin(1);
    // The empty gun goes from 0 to 3, enough for a full share of 2 on the next attack.
    EXPECT_EQ(gun->EffectNeedBulletNum(), 3);
    EXPECT_EQ(Attack(gun), 20);
}

TEST_F(BulletAndSpinEffectsTest, ExtraBulletsRaiseTheShotsButNeverPastTheLoad) {
    const auto gun = Place(687, {0, 0});
    gun->AddBuff(std::make_unique<EmissionBulletAdditionalBuff>(*gun, nullptr, 1));
    // The buff raises the share to 2 + 1 = 3 shots. That leaves 2, so the second attack wants 3
    // but fires 2.
    EXPECT_EQ(Attack(gun), 30);
    EXPECT_EQ(Attack(gun), 20);
    EXPECT_EQ(_bullets, 5);
}

TEST_F(BulletAndSpinEffectsTest, AnItemsExtraBulletAuraReachesEveryGun) {
    const auto gun = Place(687, {0, 0});
    const auto props = Hold(90);
    // Placed after the item took effect, and still reached: the aura covers newcomers as well as
    // runes already on the machine.
    const auto later = Place(687, {3, 3});
    EXPECT_EQ(gun->BuffEffectData().EmissionBulletAdditional, 1);
    EXPECT_EQ(later->BuffEffectData().EmissionBulletAdditional, 1);
    // Spending the item must take the extra shot back from the guns.
    Battle().UsedProps(*props);
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(gun->BuffEffectData().EmissionBulletAdditional, 0);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "此效果暂时只支持道具"), 0);
    // The same effect owned by a rune is refused with one error; up to here the item has caused
    // none.
    Place(685, {2, 2});
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "此效果暂时只支持道具"), 1);
}

TEST_F(BulletAndSpinEffectsTest, BulletsFiredRaiseTheNextSpinsWeightOnce) {
    // Placed before the attacks, because the effect has to be present to count the bullets.
    Place(684, {1, 1});
    const auto gun = Place(687, {0, 0});
    Attack(gun);
    Attack(gun);
    EXPECT_EQ(GameRandomizerData::RuneWeightAdditionOf(2), 0);
    // The 4 bullets counted so far become weight only when the round begins: 4 * 5 = 20.
    RoundBegin(1);
    EXPECT_EQ(GameRandomizerData::RuneWeightAdditionOf(2), 4 * 5);
    // The end of the spin is raised by hand on each owned rune; it takes the 20 off again.
    for (const auto& rune : Platform().OwnedRune()) rune->OnLottoRuneFinish();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(GameRandomizerData::RuneWeightAdditionOf(2), 0);
}

TEST_F(BulletAndSpinEffectsTest, AWeightSavedBetweenRoundBeginAndSpinIsStillTakenOff) {
    const auto props = Hold(91);
    const auto gun = Place(687, {0, 0});
    Attack(gun);
    SetRound(1);
    props->OnBeginRoleRound();
    ASSERT_TRUE(RunQueue());
    // One attack fired 2 bullets, so 2 * 5 = 10 is in force at the moment of saving.
    ASSERT_EQ(GameRandomizerData::RuneWeightAdditionOf(2), 10);
    const Core::Archive::EffectArchive saved = props->EffectListReadOnly().front()->CreateArchive();
    EXPECT_EQ(saved._intPar, (std::vector<int>{0, 2}));

    // The resumed item takes the saved weight off after the spin.
    auto resumed = std::make_shared<BaseProps>(91);
    resumed->EffectListReadOnly().front()->ApplyArchive(saved);
    // The resumed item has seen no bullet itself; the archive alone tells it how much to take off.
    // The first item does not get this moment, so the weight is removed once.
    resumed->OnLottoRuneFinish();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(GameRandomizerData::RuneWeightAdditionOf(2), 0);
    // It was never handed to the battle, so the test ends its life itself.
    resumed->Dispose();
}

TEST_F(BulletAndSpinEffectsTest, WeightAdditionLastsWhileItsRuneStays) {
    const auto owner = Place(690, {0, 0});
    EXPECT_EQ(GameRandomizerData::RuneWeightAdditionOf(2), 7);
    // The 7 was added on placement, without any round or spin, and leaves with the rune in the
    // same way.
    Remove(*owner);
    EXPECT_EQ(GameRandomizerData::RuneWeightAdditionOf(2), 0);
}

TEST_F(BulletAndSpinEffectsTest, SpinRangeHoldsOnlyWhileEveryRuneAroundPassesTheFilter) {
    // The owner (kind 1) lies in its own cross and passes the filter (type 1).
    const auto owner = Place(689, {1, 1});
    EXPECT_EQ(Platform().LottoRange(), Conf_EffectRangeType_Enum::ONE);
    Place(1, {1, 2});
    EXPECT_EQ(Platform().LottoRange(), Conf_EffectRangeType_Enum::ONE);
    // Rune 2 has type 2 and lies in the owner's cross, so one misfit is enough to bring back the
    // full range.
    const auto intruder = Place(2, {2, 1});
    EXPECT_EQ(Platform().LottoRange(), Conf_EffectRangeType_Enum::ALL);
    Place(2, {3, 3});  // outside the cross
    // The misfit at (3, 3) stays on the machine but does not matter, so the narrow range returns.
    Remove(*intruder);
    EXPECT_EQ(Platform().LottoRange(), Conf_EffectRangeType_Enum::ONE);
    Remove(*owner);
    EXPECT_EQ(Platform().LottoRange(), Conf_EffectRangeType_Enum::ALL);
}

TEST_F(BulletAndSpinEffectsTest, ALoneKindCanBePickedUntilAnotherKindArrives) {
    const auto owner = Place(699, {0, 0});
    EXPECT_FALSE(Platform().IsLottoIgnored(*owner));
    const auto other = Place(1, {3, 3});
    EXPECT_TRUE(Platform().IsLottoIgnored(*owner));
    // The check follows removals too: once the owner is the lone kind again, it can be picked
    // again.
    Remove(*other);
    EXPECT_FALSE(Platform().IsLottoIgnored(*owner));
}

}  // namespace
