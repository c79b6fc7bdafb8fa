#pragma once
// The catalogue of every event class dispatched on the EventManager bus. Each is an immutable
// record: its fields are set by the constructor, in the order listed, and read through accessors.
// Game objects are held as non-owning pointers, valid only during the dispatch (a listener that
// keeps one must know the object outlives it). Past-tense names: an event reports what happened.

#include <cstdint>

#include "framework/event/IEvent.h"

class BaseRune;
class BaseProps;
class Monster;
class Role;
class RuneMono;
enum class BattleStateEnum : int;
namespace engine {
class Node;
}

// ---- Battle ----------------------------------------------------------------------------------

// The battle state changed; BattleManager's state is already To.
class BattleStateChangedEve final : public Orvel::Event::IEvent {
public:
    BattleStateChangedEve(BattleStateEnum from, BattleStateEnum to) : _from(from), _to(to) {}
    BattleStateEnum From() const { return _from; }
    BattleStateEnum To() const { return _to; }

private:
    BattleStateEnum _from;
    BattleStateEnum _to;
};

// The role of a new battle has just been created.
class CreateRoleEve final : public Orvel::Event::IEvent {};

// A monster has just been created (the first one, or the next of the sequence).
class CreateMonsterEve final : public Orvel::Event::IEvent {};

// A resumed battle has restored its saved props.
class ApplyArchiveFinishEve final : public Orvel::Event::IEvent {};

// The role's hit points ran out; the battle is about to end.
class KilledRoleEve final : public Orvel::Event::IEvent {};

// The role's data has just been upgraded.
class RoleUpgradeEve final : public Orvel::Event::IEvent {};

// A living monster is about to take a positive damage from the role.
class MonsterGetDamageEve final : public Orvel::Event::IEvent {
public:
    MonsterGetDamageEve(int64_t damage, ::Role* role) : _damage(damage), _role(role) {}
    int64_t Damage() const { return _damage; }
    ::Role* Role() const { return _role; }

private:
    int64_t _damage;
    ::Role* _role;
};

// The role took a positive damage after its buffs.
class RoleGetDamageEve final : public Orvel::Event::IEvent {
public:
    RoleGetDamageEve(int32_t damage, ::Monster* monster) : _damage(damage), _monster(monster) {}
    int32_t Damage() const { return _damage; }
    ::Monster* Monster() const { return _monster; }

private:
    int32_t _damage;
    ::Monster* _monster;
};

// ---- Runes and the machine ---------------------------------------------------------------------

// A rune was put on the platform (Rune set; OldRune the replaced one or none), or removed from
// it (Rune none; OldRune the removed one).
class AddOrReplaceRuneEve final : public Orvel::Event::IEvent {
public:
    explicit AddOrReplaceRuneEve(BaseRune* rune, BaseRune* oldRune = nullptr) : _rune(rune), _oldRune(oldRune) {}
    BaseRune* Rune() const { return _rune; }
    BaseRune* OldRune() const { return _oldRune; }

private:
    BaseRune* _rune;
    BaseRune* _oldRune;
};

// The rune waiting to be placed was set, or cleared (none).
class SelectedRuneEve final : public Orvel::Event::IEvent {
public:
    explicit SelectedRuneEve(BaseRune* selectedRune) : _selectedRune(selectedRune) {}
    BaseRune* SelectedRune() const { return _selectedRune; }

private:
    BaseRune* _selectedRune;
};

// A highlighted cell was clicked and the placing of the waiting rune has started.
class RuneBeforeInsertToPlatformEve final : public Orvel::Event::IEvent {};

// The placing of a rune has finished.
class InsertedRuneToPlatformEve final : public Orvel::Event::IEvent {
public:
    explicit InsertedRuneToPlatformEve(BaseRune* insertRune) : _insertRune(insertRune) {}
    BaseRune* InsertRune() const { return _insertRune; }

private:
    BaseRune* _insertRune;
};

// A cell was lit as mergeable.
class RuneCanMergeEve final : public Orvel::Event::IEvent {
public:
    explicit RuneCanMergeEve(::RuneMono* runeMono) : _runeMono(runeMono) {}
    ::RuneMono* RuneMono() const { return _runeMono; }

private:
    ::RuneMono* _runeMono;
};

// A cell was lit as usable.
class RuneCanUsedEve final : public Orvel::Event::IEvent {
public:
    explicit RuneCanUsedEve(::RuneMono* runeMono) : _runeMono(runeMono) {}
    ::RuneMono* RuneMono() const { return _runeMono; }

private:
    ::RuneMono* _runeMono;
};

// A pick of the spin result was replaced: Form taken out, To put in.
class ReplaceLottoResultRuneEve final : public Orvel::Event::IEvent {
public:
    ReplaceLottoResultRuneEve(BaseRune* form, BaseRune* to) : _form(form), _to(to) {}
    BaseRune* Form() const { return _form; }
    BaseRune* To() const { return _to; }

private:
    BaseRune* _form;
    BaseRune* _to;
};

// One bullet was fired.
class EmissionBulletEve final : public Orvel::Event::IEvent {};

// ---- Props -------------------------------------------------------------------------------------

// The player obtained a prop (taken from an offer, restored from a save, or given by a command).
class ObtainPropsEve final : public Orvel::Event::IEvent {
public:
    explicit ObtainPropsEve(BaseProps* props) : _props(props) {}
    BaseProps* Props() const { return _props; }

private:
    BaseProps* _props;
};

// A held prop was used.
class UsedPropEve final : public Orvel::Event::IEvent {
public:
    explicit UsedPropEve(BaseProps* props) : _props(props) {}
    BaseProps* Props() const { return _props; }

private:
    BaseProps* _props;
};

// ---- Scenes ------------------------------------------------------------------------------------

// A scene's root object has been created.
class SceneObjPreLoadEve final : public Orvel::Event::IEvent {
public:
    explicit SceneObjPreLoadEve(engine::Node* obj) : _obj(obj) {}
    engine::Node* Obj() const { return _obj; }

private:
    engine::Node* _obj;
};

// The requested scene's root object is in place and active.
class SceneObjLoadedEve final : public Orvel::Event::IEvent {};

// ---- Services ----------------------------------------------------------------------------------

// A successful leaderboard answer has been stored.
class DataRankDataChangedEve final : public Orvel::Event::IEvent {};

// The rewarded video advertisement was set (IsLoaded) or cleared.
class ADLoadedStateEve final : public Orvel::Event::IEvent {
public:
    enum class ADType : int32_t { RewardAD = 0 };

    ADLoadedStateEve(ADType type, bool isLoaded) : _type(type), _isLoaded(isLoaded) {}
    ADType Type() const { return _type; }
    bool IsLoaded() const { return _isLoaded; }

private:
    ADType _type;
    bool _isLoaded;
};
