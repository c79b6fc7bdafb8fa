/*
 * Lets a test observe effects: the overridden hooks pass through one helper that appends to a
 * journal owned by the caller and, in sync mode, completes the effect on the spot. In async mode
 * the effect stays open after its hook until the test calls Finish(), so the test decides when it
 * ends. Several probes can share one journal, whose entries then show the order in which their
 * hooks ran.
 */
#pragma once
// ProbeEffect: a test effect that writes "<id>:<hook>" to a shared journal whenever a hook runs,
// with a chosen Priority, and either finishes at once (sync) or waits for Finish() (async).

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigData/Conf_Effect.h"
#include "core/effect/BaseEffect.h"

class ProbeEffect final : public BaseEffect {
public:
    ProbeEffect(int id, ConfigData::Conf_TriggerType_Enum triggerType, std::vector<std::string>& journal,
                int priority = 0, bool sync = true)
        : BaseEffect(ConfigData::Conf_Effect_Struct(id, ConfigData::Conf_EffectType_Enum::ABSORB_REPLACE, triggerType, {},
                                                    ConfigData::Conf_EffectRangeType_Enum::ALL,
                                                    ConfigData::Conf_TargetGroupType_Enum::ALL, 0)),
          _journal(journal), _priority(priority), _sync(sync) {}

    static std::shared_ptr<ProbeEffect> Make(int id, std::vector<std::string>& journal, int priority = 0, bool sync = true,
                                             ConfigData::Conf_TriggerType_Enum trigger = ConfigData::Conf_TriggerType_Enum::APPEAR) {
        return std::make_shared<ProbeEffect>(id, trigger, journal, priority, sync);
    }

    int Priority() const override { return _priority; }
    void OnAddToPlatform() override { Hook("APPEAR"); }
    void OnRemoveFromPlatform() override { Hook("DISAPPEAR"); }
    void OnBeginRoleRound() override { Hook("ROUND_BEGIN"); }
    void OnLottoRuneFinish() override { Hook("FINISH_SELECT"); }
    void OnUsed() override { Hook("USE"); }
    void OnAfterRoleAttack() override { Hook("AFTER_ROLE_ATTACK"); }
    void OnRoleDie() override { Hook("ROLE_DIE"); }

    void Finish() { ExecuteFinish(); }
    // Journal entry written after a synchronous finish has returned.
    bool journalAfterFinish = false;

private:
    // The entry is written before ExecuteFinish(), so entries from anything that call sets off
    // come after it. With journalAfterFinish set, effect 980 adds "980:returned" once the call is
    // back; an async probe returns earlier and writes no such entry.
    void Hook(const char* name) {
        _journal.push_back(std::to_string(Id()) + ":" + name);
        if (!_sync) return;
        ExecuteFinish();
        if (journalAfterFinish) _journal.push_back(std::to_string(Id()) + ":returned");
    }

    // Held by reference, so the vector must outlive the probe.
    std::vector<std::string>& _journal;
    int _priority;
    bool _sync;
};
