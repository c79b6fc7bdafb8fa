/*
 * Searches the switched-off ids for one effect; repeated ids do not change the answer.
 */
#include "core/rune/RuneBuffEffectData.h"

#include <algorithm>

bool RuneBuffEffectData::IsInvalidated(int effectId) const {
    return std::find(InvalidateTheEffectIdList.begin(), InvalidateTheEffectIdList.end(), effectId) !=
           InvalidateTheEffectIdList.end();
}
