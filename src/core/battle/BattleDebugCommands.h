#pragma once
// The battle's eight debug console commands, registered by BattleManager::Init. Each battle
// registers them again under the same titles, which replaces the earlier ones, so they always
// act on the battle being played; a command whose battle has gone warns and does nothing.
//
//   "删除符文"            X / Y input + "删除所有符文" button: remove the rune of a cell, or every
//                          rune on the machine (then the window closes)
//   "增加一个符文"        rune id: in RoleRound, the new rune becomes the machine's selected rune
//   "增加一个道具"        item id: in RoleRound, the new item becomes held (ObtainPropsEve)
//   "删除所有道具"        every held item is spent as by a use (its disappear effects run)
//   "打印符文信息"        the buff report of every rune that carries buffs
//   "触发回合开始前效果"  the round-begin effects of items and runes once more (no state change)
//   "打印被增加权重"      the randomizer's rune weight additions
//   "尝试手机振动"        milliseconds and amplitude (0-100): one vibration
// Typed numbers are decimal ints; any other text is reported and changes nothing, and so is an
// id that names no rune or item.

class BattleManager;

namespace BattleDebugCommands {

void Register(BattleManager& battle);

}  // namespace BattleDebugCommands
