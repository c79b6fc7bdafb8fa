#pragma once
// The content checker: validates a whole folder of configuration tables before they ship.
// `runereel --check-content [DIR]` prints what it returns (one ToString() per line) and exits
// non-zero when anything was found; CI runs it on assets/ConfigData.
//
// Two passes, as the game itself would meet the data:
//   1. Load: every one of the 32 table files must exist, be JSON and load without a fault (field
//      presence and types, enumeration values, unknown fields), exactly as TablestoreSingle
//      loads them in the game.
//   2. Cross references, only when pass 1 found nothing (references into a broken table would
//      only repeat its faults): ids unique per table; every effect, condition, rune, item and
//      text id that a row names exists; effect records fit their type (parameter count, accepted
//      trigger, owner kind, special variant, target id pairs); condition trees name existing
//      conditions, have no cycles and give every kind the parameters it needs; merge recipes are
//      unique in either order; the monster and role level tables keep their contracts; the tables
//      paired with an enumeration have one row per member with the member's name; colours parse;
//      game constants parse as their readers read them; the opening comic and the guide flows
//      form complete chains; every text the program asks for by number exists in both languages.
// Every fault of the failing pass is listed, each located by file, row, id and field.
//
// A folder that holds no Conf_Rune.json but has a ConfigData sub-folder is read from that
// sub-folder, so both "assets" and "assets/ConfigData" may be given. Reads files directly (no
// asset roots); stateless; may run on any thread.

#include <filesystem>
#include <vector>

#include "config/ContentError.h"

std::vector<ContentError> CheckContent(const std::filesystem::path& folder);
