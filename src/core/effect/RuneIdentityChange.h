#pragma once
// RuneIdentityChange: turns a rune of the machine into another one, as the transforming effects
// do — the source rune's trigger pulse, then a new rune named by an id type and id takes the old
// rune's cell (its own appear and disappear effects staged by the platform), then a wait for the
// new rune's placement. A step sequence for the effect executor; stateless, game thread only.
//
// Waits: the trigger (0.6 + 0.1 s) and the placement (RuneBasicEffectData::AddToPlatformAnimTime).
// When no rune can be made the error "变身失败???" is logged, nothing changes and the sequence
// ends at once.

#include "config/ConfigData/Conf_TargetIDType.h"
#include "engine/core/Routine.h"

class BaseRune;

class RuneIdentityChange {
public:
    static constexpr float kTriggerTime = 0.6f;

    static engine::Routine ChangeIdentity(const BaseRune& source, BaseRune& fromRune, ConfigData::Conf_TargetIDType_Enum idType, int id);
};
