#pragma once
// Opening comic panels, chained by nextId from panel 10001 to a panel whose nextId is 0 or less.
// Loaded once through TablestoreSingle<Conf_OpeningComic> from "ConfigData/Conf_OpeningComic";
// rows are shared and read-only.

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/Math.h"
#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

class Conf_OpeningComic_Struct {
public:
    Conf_OpeningComic_Struct() = default;
    Conf_OpeningComic_Struct(int id, std::string resName, engine::Vector2 startPos, engine::Vector2 endPos,
                             float moveTime, std::string moveCurve, float flashesTime, int flashesCount,
                             bool needMask, bool needClear, int nextId)
        : m_id(id), m_resName(std::move(resName)), m_startPos(startPos), m_endPos(endPos),
          m_moveTime(moveTime), m_moveCurve(std::move(moveCurve)), m_flashesTime(flashesTime),
          m_flashesCount(flashesCount), m_needMask(needMask), m_needClear(needClear), m_nextId(nextId) {}

    int id() const { return m_id; }
    // Sprite in the opening comic atlas.
    const std::string& resName() const { return m_resName; }
    // Anchored position before the move.
    engine::Vector2 startPos() const { return m_startPos; }
    // Anchored position after the move.
    engine::Vector2 endPos() const { return m_endPos; }
    // Seconds.
    float moveTime() const { return m_moveTime; }
    // Easing curve name of the move; empty = linear.
    const std::string& moveCurve() const { return m_moveCurve; }
    // Seconds of flashing after the move; 0 or less = none.
    float flashesTime() const { return m_flashesTime; }
    int flashesCount() const { return m_flashesCount; }
    // The mask is brought up over the panels on screen when this panel starts.
    bool needMask() const { return m_needMask; }
    // All panels on screen close, and the mask hides, before this one shows.
    bool needClear() const { return m_needClear; }
    // Next panel; 0 or less = last panel.
    int nextId() const { return m_nextId; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_OpeningComic_Struct::m_id},
            ConfField{"m_resName", &Conf_OpeningComic_Struct::m_resName},
            ConfField{"m_startPos", &Conf_OpeningComic_Struct::m_startPos},
            ConfField{"m_endPos", &Conf_OpeningComic_Struct::m_endPos},
            ConfField{"m_moveTime", &Conf_OpeningComic_Struct::m_moveTime},
            ConfField{"m_moveCurve", &Conf_OpeningComic_Struct::m_moveCurve},
            ConfField{"m_flashesTime", &Conf_OpeningComic_Struct::m_flashesTime},
            ConfField{"m_flashesCount", &Conf_OpeningComic_Struct::m_flashesCount},
            ConfField{"m_needMask", &Conf_OpeningComic_Struct::m_needMask},
            ConfField{"m_needClear", &Conf_OpeningComic_Struct::m_needClear},
            ConfField{"m_nextId", &Conf_OpeningComic_Struct::m_nextId},
        };
    }

private:
    int m_id = 0;
    std::string m_resName;
    engine::Vector2 m_startPos;
    engine::Vector2 m_endPos;
    float m_moveTime = 0;
    std::string m_moveCurve;
    float m_flashesTime = 0;
    int m_flashesCount = 0;
    bool m_needMask = false;
    bool m_needClear = false;
    int m_nextId = 0;
};
static_assert(ConstructorFollowsSchema<Conf_OpeningComic_Struct>);

class Conf_OpeningComic final : public ConfTable<Conf_OpeningComic_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_OpeningComic";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
