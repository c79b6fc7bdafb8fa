#pragma once
// The content checker: validates a whole folder of configuration tables before they ship.
// `runereel --check-content [DIR]` prints what it returns (one ToString() per line) and exits
// non-zero when anything was found; CI runs it on assets/ConfigData.
//
// Two passes, as the game itself would meet the data:
//   1. Load: every one of the 32 table files must exist, be JSON and load without a fault (field
//      presence and types, enumeration values, unknown fields), exactly as TablestoreSingle
//      loads them in the game.
//   2. Cross references, each check when the tables it reads loaded in pass 1 (references into
//      a broken table would only repeat its faults; the other files are still checked): ids unique per table; every effect, condition, rune, item and
//      text id that a row names exists; effect records fit their type (parameter count, accepted
//      trigger, owner kind, special variant, target id pairs); condition trees name existing
//      conditions, have no cycles and give every kind the parameters it needs; merge recipes are
//      unique in either order; the monster and role level tables keep their contracts; the tables
//      paired with an enumeration have one row per member with the member's name; colours parse;
//      game constants parse as their readers read them; the opening comic and the guide flows
//      form complete chains; every text the program asks for by number exists in both languages;
//      ids are not negative; every asset a row names exists (monster and role templates, rune,
//      item and comic sprites, sounds) when the tables sit in the ConfigData folder of an asset
//      folder. Pass 1 also refuses what the game's reader refuses: nesting, size, a member
//      named twice, a byte-order mark.
// Every fault of the failing pass is listed, each located by file, row, id and field.
//
// A folder that holds no Conf_Rune.json but has a ConfigData sub-folder is read from that
// sub-folder, so both "assets" and "assets/ConfigData" may be given. Reads files directly (no
// asset roots); stateless; may run on any thread.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/ContentError.h"

std::vector<ContentError> CheckContent(const std::filesystem::path& folder);

// The check the game makes before it lets a battle start: CheckContent on `folder`, and when it
// finds anything, one message for the player and the log naming the first fault's file, row and
// field, and how many more there are ("内容表有误, 无法开始战斗: Conf_Rune.json row 3 (id 1103)
// field m_icon: … (另有2个错误)"). None when the content is sound.
std::optional<std::string> ContentProblemBeforeBattle(const std::filesystem::path& folder);
// The same for the content the game plays on: the first asset root holding a "ConfigData" folder.
std::optional<std::string> ContentProblemBeforeBattle();
