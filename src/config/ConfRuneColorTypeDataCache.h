#pragma once
// Display colours of the rune colours: the Conf_RuneColorType row's m_colorCode ("#RRGGBB";
// "#RGB", "#RGBA" and "#RRGGBBAA" are read too) parsed on first request and cached per colour.
//
// A code that does not parse logs "色码错误 <code> 格式应为 #FFFFFF" on every request, caches
// nothing and answers white, so a faulty row shows as a plain rune rather than an invisible one.
// Static state kept for the run; reset by tests only.

#include "config/ConfigData/Conf_RuneColorType.h"
#include "engine/core/Math.h"

class ConfRuneColorTypeDataCache {
public:
    static engine::Color GetColor(ConfigData::Conf_RuneColorType_Enum colorType);

    static void ResetState();
};
