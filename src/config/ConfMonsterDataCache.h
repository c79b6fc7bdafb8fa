#pragma once
// The endless monster sequence built from Conf_Monster. Positions 0 … N−2 are the configured rows
// (ids 1 … N−1); from position N−1 on, each monster is synthesised: the presentation (boss flag,
// item drop, name, template, music) of a randomly chosen row, and stats that grow past the table
// by the last row (the increment row L) once per step over the row before it (the base row B):
// hp = B.hp + gap × L.hp, atk = B.atk + gap × L.atk, gap = 1 at position N−1. Every fourth
// position from N+3 on draws a boss template, the others a non-boss row other than L.
//
// Synthesised records are cached by position for the rest of the run, so a later battle meets the
// same monster at the same position, and a resumed battle rebuilds its current one from the saved
// template id (SetStructByIndex). Built lazily from the table on first use; static state, reset by
// tests only. The table's contract (ids 1…N in order, N ≥ 2, a boss, a non-boss besides L) is
// checked by the content checker; here a table with fewer than two rows is an error and every
// lookup answers nothing.

#include "config/ConfigData/Conf_Monster.h"

class ConfMonsterDataCache {
public:
    // The monster to fight at 0-based position `curIndex`; `confOriginId` receives the id of the row
    // it came from. Null (with an error logged) when the table is unusable or has no row to copy.
    static const ConfigData::Conf_Monster_Struct* GetStructByIndex(int curIndex, int& confOriginId);

    // Rebuilds the synthesised record at `curIndex` from the row `confId` (a resumed battle's saved
    // template), replacing any record cached there. Configured positions are left alone.
    static void SetStructByIndex(int curIndex, int confId);

    // The table id that governs position `curIndex`: the first id below 0, the last id past the table.
    static int GetIDByIndex(int curIndex);
    // Whether position `idIndex` lies past the table (idIndex ≥ N).
    static bool IDIndexIsOutMaxID(int idIndex);
    // `additionStruct` = the row of GetIDByIndex(idIndex). When that row is the increment row,
    // `maxAttributeStruct` = the base row and `gap` = idIndex + 2 − its id; otherwise null and 0.
    static void GetMaxAttributeByMonsterIDIndex(int idIndex, const ConfigData::Conf_Monster_Struct*& maxAttributeStruct,
                                                const ConfigData::Conf_Monster_Struct*& additionStruct, int& gap);

    static void ResetState();
};
