#pragma once
// RoleResurrectionEffect (type 979): when the role dies, its owner (item or rune) pulses, the role
// and the monster come back to life, and the owner is spent — the item used up, the rune taken off
// the machine. Acts at ROLE_DIE.

#include "core/effect/BaseEffect.h"

class RoleResurrectionEffect final : public BaseEffect {
public:
    explicit RoleResurrectionEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnRoleDie() override;

private:
    engine::Routine Resurrect(std::shared_ptr<BaseEffect> keepAlive);
};
