/*
 * Ties each sound id to the record that describes how to find and play its clip. The enumeration
 * gives code a compile-time id, the ConfEnumInfo specialization pairs each id with its text name,
 * and a Conf_MusicDetail_Struct row carries the clip data under that same id. Schema links the
 * data file's field names to the row's private fields, and Conf_MusicDetail binds the row type,
 * table name and enumeration together. Conf_Monster rows also refer to these ids for their fight
 * music.
 */
#pragma once
// Sound records: one row per Conf_MusicDetail_Enum member. The clip path is
// "Audio/<music type member name>/<sourceName>".
// Loaded once through TablestoreSingle<Conf_MusicDetail> from "ConfigData/Conf_MusicDetail";
// rows are shared and read-only.

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"
#include "config/ConfigData/Conf_MusicType.h"

namespace ConfigData {

// The sounds the program plays by id; each is the id of a Conf_MusicDetail row.
enum class Conf_MusicDetail_Enum : int {
    // Values are explicit and have gaps, 1001 being followed by 1011, so an id can't serve as an
    // index into Members or as a row position.
    BattleBGM_1 = 1001,
    BossBgm_1_1 = 1011,
    BossBgm_2_1 = 1021,
    BossBgm_2_2 = 1022,
    BossBgm_2_3 = 1023,
    BossBgm_3_1 = 1031,
    BossBgm_3_2 = 1032,
    BossBgm_3_3 = 1033,
    BossBgm_4_1 = 1041,
    BossBgm_4_2 = 1042,
    BossBgm_4_3 = 1043,
    BossBgm_5 = 1050,
    ButtonClick_1 = 2001,
    RuneLottoJump = 2002,
    RuneLottoSelected = 2003,
    Role_GetDamage = 3001,
    Monsster_GetDamage = 3002,
    WaterGun = 4001,
    Pistol = 4002,
    Rifle = 4003,
    MachineGun = 4004,
    Bomb = 4005,
};

// A specialization has to be declared before anything uses ConfEnumInfo for this enumeration, so
// it stays directly below it.
template <>
struct ConfEnumInfo<Conf_MusicDetail_Enum> {
    static constexpr std::string_view TypeName = "Conf_MusicDetail_Enum";
    // The size is written by hand and has to change with the enumeration. An extra entry fails to
    // compile, but a size larger than the list compiles and leaves value-initialized entries at
    // the end.
    static constexpr std::array<ConfEnumMember<Conf_MusicDetail_Enum>, 22> Members{{
        {Conf_MusicDetail_Enum::BattleBGM_1, "BattleBGM_1"},
        {Conf_MusicDetail_Enum::BossBgm_1_1, "BossBgm_1_1"},
        {Conf_MusicDetail_Enum::BossBgm_2_1, "BossBgm_2_1"},
        {Conf_MusicDetail_Enum::BossBgm_2_2, "BossBgm_2_2"},
        {Conf_MusicDetail_Enum::BossBgm_2_3, "BossBgm_2_3"},
        {Conf_MusicDetail_Enum::BossBgm_3_1, "BossBgm_3_1"},
        {Conf_MusicDetail_Enum::BossBgm_3_2, "BossBgm_3_2"},
        {Conf_MusicDetail_Enum::BossBgm_3_3, "BossBgm_3_3"},
        {Conf_MusicDetail_Enum::BossBgm_4_1, "BossBgm_4_1"},
        {Conf_MusicDetail_Enum::BossBgm_4_2, "BossBgm_4_2"},
        {Conf_MusicDetail_Enum::BossBgm_4_3, "BossBgm_4_3"},
        {Conf_MusicDetail_Enum::BossBgm_5, "BossBgm_5"},
        {Conf_MusicDetail_Enum::ButtonClick_1, "ButtonClick_1"},
        {Conf_MusicDetail_Enum::RuneLottoJump, "RuneLottoJump"},
        {Conf_MusicDetail_Enum::RuneLottoSelected, "RuneLottoSelected"},
        {Conf_MusicDetail_Enum::Role_GetDamage, "Role_GetDamage"},
        {Conf_MusicDetail_Enum::Monsster_GetDamage, "Monsster_GetDamage"},
        {Conf_MusicDetail_Enum::WaterGun, "WaterGun"},
        {Conf_MusicDetail_Enum::Pistol, "Pistol"},
        {Conf_MusicDetail_Enum::Rifle, "Rifle"},
        {Conf_MusicDetail_Enum::MachineGun, "MachineGun"},
        {Conf_MusicDetail_Enum::Bomb, "Bomb"},
    }};
};

class Conf_MusicDetail_Struct {
public:
    Conf_MusicDetail_Struct() = default;
    // Parameters keep the order of the Schema entries. Strings are taken by value and moved, so a
    // caller passing a temporary avoids a copy.
    Conf_MusicDetail_Struct(int id, Conf_MusicType_Enum musicType, std::string sourceName,
                            std::string enumName, float volume, bool isGradually, bool loop)
        : m_id(id), m_musicType(musicType), m_sourceName(std::move(sourceName)),
          m_enumName(std::move(enumName)), m_volume(volume), m_isGradually(isGradually), m_loop(loop) {}

    // A Conf_MusicDetail_Enum value.
    int id() const { return m_id; }
    // Selects the clip folder: a BGM row whose sourceName is "X" resolves to "Audio/BGM/X".
    Conf_MusicType_Enum musicType() const { return m_musicType; }
    // Clip name.
    const std::string& sourceName() const { return m_sourceName; }
    const std::string& enumName() const { return m_enumName; }
    // Not applied by playback.
    float volume() const { return m_volume; }
    // Music cross-fades in.
    bool isGradually() const { return m_isGradually; }
    // Sound effect loops.
    bool loop() const { return m_loop; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        // Being a member, Schema can form pointers to the private fields, so a row can be filled
        // through them without public setters.
        return std::tuple{
            ConfField{"m_id", &Conf_MusicDetail_Struct::m_id},
            ConfField{"m_musicType", &Conf_MusicDetail_Struct::m_musicType},
            ConfField{"m_sourceName", &Conf_MusicDetail_Struct::m_sourceName},
            ConfField{"m_enumName", &Conf_MusicDetail_Struct::m_enumName},
            ConfField{"m_volume", &Conf_MusicDetail_Struct::m_volume},
            ConfField{"m_isGradually", &Conf_MusicDetail_Struct::m_isGradually},
            ConfField{"m_loop", &Conf_MusicDetail_Struct::m_loop},
        };
    }

private:
    int m_id = 0;
    // Empty braces give 0, which is no named Conf_MusicType_Enum member as those start at 1; a
    // default-built row therefore has no valid type until it is filled.
    Conf_MusicType_Enum m_musicType{};
    std::string m_sourceName;
    std::string m_enumName;
    float m_volume = 0;
    bool m_isGradually = false;
    bool m_loop = false;
};
// Checked at compile time, so a new field has to be added to the constructor and Schema together.
static_assert(ConstructorFollowsSchema<Conf_MusicDetail_Struct>);

class Conf_MusicDetail final : public ConfTable<Conf_MusicDetail_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_MusicDetail";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_MusicDetail_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
