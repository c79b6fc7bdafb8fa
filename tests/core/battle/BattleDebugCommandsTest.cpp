// The battle's debug console commands, run the way the console runs them (title, argument
// values, send button) on a battle of the simulator.

#include "core/battle/BattleTestSupport.h"

#include <stdexcept>

#include "config/ConfigData/Conf_TargetIDType.h"
#include "debug/Command.h"
#include "debug/DebugConsole.h"
#include "core/effect/buff/AddDamageBuff.h"
#include "support/LogCapture.h"
#include "support/RecordingConsole.h"

namespace {

using Orvel::Command;
using Orvel::CommandArgType;
using Orvel::CommandArgValues;
using S = BattleStateEnum;

// The order counts: the list is compared as a whole with the titles in the order DebugConsole
// returns them.
const std::vector<std::string> kTitles{"删除符文",       "增加一个符文",       "增加一个道具",   "删除所有道具",
                                       "打印符文信息",   "触发回合开始前效果", "打印被增加权重", "尝试手机振动"};

// Runs each command through the callbacks it registered and records what it prints. The registered
// commands and the sink belong to DebugConsole, not to a battle, so they are reset around every
// test.
class BattleDebugCommandsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        DebugConsole::ClearCommandsForTests();
        DebugConsole::SetSink(&console);
        // With the built-in player neither spinning nor using items, a battle stays in the role
        // round a test has reached and keeps the items it adds.
        Choices().autoSpin = false;
        Choices().useItems = false;
    }
    void TearDown() override {
        // The sink points at the fixture's own console member, so it is detached before that
        // member is destroyed.
        DebugConsole::SetSink(nullptr);
        DebugConsole::ClearCommandsForTests();
        BattleTest::TearDown();
    }

    void StartAtRoleRound() {
        StartBattle();
        ASSERT_TRUE(RunUntilState(S::RoleRound));
        ASSERT_TRUE(RunUntilEffectsIdle());
        // Drops what starting the battle printed, so that a test sees only the output of its own
        // commands.
        console.entries.clear();
    }

    static const Command& Find(const std::string& title) {
        for (const Command& command : DebugConsole::Commands()) {
            if (command.Title() == title) return command;
        }
        // The exception fails the running test, so a mistyped title can't pass for a command that
        // did nothing.
        throw std::runtime_error("no command " + title);
    }
    static void Click(const std::string& title) { Find(title).OnClick()(); }
    // Values are keyed by argument id and stay text, as typed in the console: {1, "101"} gives
    // argument 1 the text 101, and turning it into a number is left to the command.
    static void Send(const std::string& title, const CommandArgValues& values) {
        for (const auto& arg : Find(title).Args()) {
            if (arg.argType == CommandArgType::SendButton) arg.OnSend()(values);
        }
    }
    // Presses a button that belongs to a single argument, found by its id, without passing any
    // values.
    static void PressArg(const std::string& title, std::uint16_t id) {
        for (const auto& arg : Find(title).Args()) {
            if (arg.id == id) arg.OnButton()();
        }
    }

    RecordingConsole console;
};

TEST_F(BattleDebugCommandsTest, EveryBattleRegistersTheEightCommandsAgainInPlaceOfTheEarlierOnes) {
    StartAtRoleRound();
    // The second start has to leave eight commands, not sixteen.
    StartAtRoleRound();
    std::vector<std::string> titles;
    for (const Command& command : DebugConsole::Commands()) titles.push_back(command.Title());
    EXPECT_EQ(titles, kTitles);

    // Bound to the second battle.
    Send("增加一个道具", {{1, "101"}});
    ASSERT_EQ(Battle().PropsList().size(), 1u);
    EXPECT_EQ(Battle().PropsList()[0]->ConfId(), 101);

    // Once its battle has gone a command only warns.
    EndBattle();
    // The command is still registered after its battle, so the click reaches it and has to end in
    // a warning.
    Click("删除所有道具");
    EXPECT_EQ(console.OnChannel("Default").back(), "<color=#faff00>没有进行中的战斗</color>");
}

TEST_F(BattleDebugCommandsTest, RunesAndItemsAreAddedOnlyInTheRoleRoundAndOnlyForKnownIds) {
    StartBattle();
    // Both ids are valid here, so the refusal can only come from the state.
    ASSERT_TRUE(RunUntilState(S::BeforeRoleRound));
    Send("增加一个符文", {{1, "1101"}});
    Send("增加一个道具", {{1, "101"}});
    EXPECT_EQ(RunePlatform::Current()->SelectingRune(), nullptr);
    EXPECT_TRUE(Battle().PropsList().empty());
    EXPECT_EQ(console.OnChannel("Default"), (std::vector<std::string>{"<color=#faff00>增加符文只能在角色回合阶段</color>",
                                                                      "<color=#faff00>增加道具只能在角色回合阶段</color>"}));

    ASSERT_TRUE(RunUntilState(S::RoleRound));
    ASSERT_TRUE(RunUntilEffectsIdle());
    LogCapture log;
    Send("增加一个符文", {{1, "9999"}});
    // The third character is the letter o, so the text isn't a number; 9999 is a number, but no
    // known id.
    Send("增加一个符文", {{1, "11o1"}});
    Send("增加一个道具", {{1, "9999"}});
    EXPECT_EQ(RunePlatform::Current()->SelectingRune(), nullptr);
    EXPECT_TRUE(Battle().PropsList().empty());
    EXPECT_TRUE(log.HasError("命令参数1不是十进制整数: 11o1"));

    Send("增加一个符文", {{1, "1101"}});
    ASSERT_NE(RunePlatform::Current()->SelectingRune(), nullptr);
    EXPECT_EQ(RunePlatform::Current()->SelectingRune()->ConfId(), 1101);
}

TEST_F(BattleDebugCommandsTest, RemovingAllItemsSpendsEachAsAUseDoes) {
    StartAtRoleRound();
    Send("增加一个道具", {{1, "101"}});
    Send("增加一个道具", {{1, "102"}});
    ASSERT_EQ(Battle().PropsList().size(), 2u);
    int used = 0;
    auto listener = [&used](const UsedPropEve*) { ++used; };
    // The listener refers to the local counter, so it is removed again before the test ends.
    Orvel::Event::EventManager::AddListener<UsedPropEve>(this, listener);
    Click("删除所有道具");
    Orvel::Event::EventManager::RemoveListener<UsedPropEve>(this, listener);
    // One event for each item shows that both were spent, not just dropped from the list.
    EXPECT_EQ(used, 2);
    EXPECT_TRUE(Battle().PropsList().empty());
    EXPECT_TRUE(RunUntilEffectsIdle());
}

TEST_F(BattleDebugCommandsTest, RunesAreRemovedByCellOrAllAtOnce) {
    StartAtRoleRound();
    RunePlatform& platform = *RunePlatform::Current();
    ASSERT_EQ(platform.OwnedRuneCount(), 3);
    // The cell is copied while the rune is still on the platform, because it is needed after the
    // removal to check that it is empty. The owned count goes from 3 to 2 here, and to 0 at the
    // end.
    const RuneCell cell = platform.OwnedRuneView().front()->Pos();
    Send("删除符文", {{1, std::to_string(cell.x)}, {2, std::to_string(cell.y)}});
    ASSERT_TRUE(RunUntilEffectsIdle());
    EXPECT_EQ(platform.Item(cell), nullptr);
    EXPECT_EQ(platform.OwnedRuneCount(), 2);

    LogCapture log;
    // One bad coordinate stops the whole command: the valid 0 isn't used, and one error is logged.
    Send("删除符文", {{1, "x"}, {2, "0"}});
    EXPECT_EQ(platform.OwnedRuneCount(), 2);
    EXPECT_EQ(log.Errors(), 1);

    // Argument 10 is the button that removes all runes at once.
    PressArg("删除符文", 10);
    ASSERT_TRUE(RunUntilEffectsIdle());
    EXPECT_EQ(platform.OwnedRuneCount(), 0);
}

TEST_F(BattleDebugCommandsTest, TheRuneReportListsOnlyRunesWithBuffsInAlternatingStyles) {
    StartAtRoleRound();
    const std::vector<std::shared_ptr<BaseRune>> runes = RunePlatform::Current()->OwnedRune();
    ASSERT_EQ(runes.size(), 3u);
    // The null source effect is why the report names an unknown source. The middle rune gets no
    // buff and so has to be missing from the report.
    runes[0]->AddBuff(std::make_unique<AddDamageBuff>(*runes[0], nullptr, 7));
    runes[2]->AddBuff(std::make_unique<AddDamageBuff>(*runes[2], nullptr, 3));
    runes[2]->AddBuff(std::make_unique<AddDamageBuff>(*runes[2], nullptr, 4));
    console.entries.clear();
    Click("打印符文信息");

    const std::vector<std::string> printed = console.OnChannel("Default");
    // A heading and two runes: the one without buffs adds no entry.
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0], "<color=#fa0000>↓↓↓↓↓↓↓↓↓↓↓↓ 此次信息 ↓↓↓↓↓↓↓↓↓↓↓↓</color>");
    const BaseRune& first = *runes[0];
    const int base = first.Conf().baseDamage();
    // Placeholder {5} appears twice, as the original damage and as the start of the sum, where the
    // buff adds 7.
    EXPECT_EQ(printed[1], TextFormat::Format("Pos({0},{1}) {2}\nUId:{3}\tConfId:{4}\n\t原始伤害{5}\n\tBuff统计数据:\n"
                                             "\t\t伤害计算=> {5} + 7 \n\tBuff详情:\n\t\t0.AddDamageBuff\n\t\t\tBuff源:未知源的效果\n",
                                             first.PosX(), first.PosY(), first.Name(), first.Uid(), first.ConfId(), base));
    // Searching backwards from position 0 matches only at the start, so this is a prefix test. The
    // second reported rune is coloured, while the first was plain text.
    EXPECT_EQ(printed[2].rfind("<color=#faff00>Pos(", 0), 0u);
    // Two buffs on one rune stay separate terms, + 3 + 4, and are not added up to 7.
    EXPECT_NE(printed[2].find("\t\t伤害计算=> " + std::to_string(runes[2]->Conf().baseDamage()) + " + 3 + 4 \n"), std::string::npos);
    EXPECT_NE(printed[2].find("\t\t0.AddDamageBuff\n\t\t\tBuff源:未知源的效果\n\t\t1.AddDamageBuff\n"), std::string::npos);
}

TEST_F(BattleDebugCommandsTest, TheWeightReportListsEveryAddition) {
    StartAtRoleRound();
    GameRandomizerData::RuneWeightAddition(ConfigData::Conf_TargetIDType_Enum::RUNE, 1101, 5);
    console.entries.clear();
    Click("打印被增加权重");
    const std::vector<std::string> printed = console.OnChannel("Default");
    ASSERT_EQ(printed.size(), 1u);
    std::string expected = "↓↓↓↓↓↓↓↓↓↓↓↓ 此次信息 ↓↓↓↓↓↓↓↓↓↓↓↓";
    // The expected text follows the dictionary's own order, so the test doesn't depend on how the
    // entries are sorted.
    for (const auto& [runeId, addition] : GameRandomizerData::RuneWeightAdditionDic())
        expected += "\n" + BaseRune(runeId).Name() + ": \t" + std::to_string(addition);
    EXPECT_EQ(printed[0], expected);
    EXPECT_NE(printed[0].find(": \t5"), std::string::npos);
}

TEST_F(BattleDebugCommandsTest, AVibrationNeedsTwoNumbers) {
    StartAtRoleRound();
    LogCapture log;
    // Arguments are counted from 1 in the message, so the valid 100 passes and the error names
    // argument 2.
    Send("尝试手机振动", {{1, "100"}, {2, "half"}});
    EXPECT_TRUE(log.HasError("命令参数2不是十进制整数: half"));
}

}  // namespace
