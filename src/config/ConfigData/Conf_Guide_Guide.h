#pragma once
// Tutorial steps. A flow starts at its flow number (10001, 20001, …) and goes on with
// consecutive ids up to a GuideFlowFinish step.
// Loaded once through TablestoreSingle<Conf_Guide_Guide> from "ConfigData/Conf_Guide_Guide";
// rows are shared and read-only.

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"
#include "config/ConfigData/Conf_Guide_GuideType.h"
#include "config/ConfigData/Conf_View.h"
#include "config/ConfigData/Conf_Guide_TriggerType.h"

namespace ConfigData {

class Conf_Guide_Guide_Struct {
public:
    Conf_Guide_Guide_Struct() = default;
    Conf_Guide_Guide_Struct(int id, Conf_Guide_GuideType_Enum guideType, Conf_View_Enum view,
                            std::string uiObj, bool disableOriginClick, int content,
                            std::vector<int> argList, std::vector<std::string> argStringList,
                            Conf_Guide_TriggerType_Enum triggerType, std::vector<int> triggerArgList,
                            float triggerDelay, Conf_Guide_TriggerType_Enum closeType)
        : m_id(id), m_guideType(guideType), m_view(view), m_uiObj(std::move(uiObj)),
          m_disableOriginClick(disableOriginClick), m_content(content), m_argList(std::move(argList)),
          m_argStringList(std::move(argStringList)), m_triggerType(triggerType),
          m_triggerArgList(std::move(triggerArgList)), m_triggerDelay(triggerDelay), m_closeType(closeType) {}

    // Step id; the next step of the flow is id + 1.
    int id() const { return m_id; }
    // Kind of step.
    Conf_Guide_GuideType_Enum guideType() const { return m_guideType; }
    // Screen the step works on.
    Conf_View_Enum view() const { return m_view; }
    // Name of the target control registered by that screen.
    const std::string& uiObj() const { return m_uiObj; }
    // The target's own click action is suppressed during the step.
    bool disableOriginClick() const { return m_disableOriginClick; }
    // Text id shown by the step.
    int content() const { return m_content; }
    // Step-kind arguments.
    const std::vector<int>& argList() const { return m_argList; }
    // Step-kind text arguments (picture name, setting name).
    const std::vector<std::string>& argStringList() const { return m_argStringList; }
    // What starts the step.
    Conf_Guide_TriggerType_Enum triggerType() const { return m_triggerType; }
    // Trigger arguments (for DispatchEvent the first is a Conf_GameEvent_Enum value).
    const std::vector<int>& triggerArgList() const { return m_triggerArgList; }
    // Seconds between trigger and execution.
    float triggerDelay() const { return m_triggerDelay; }
    // How the step ends: Def = by its own close action, Immediate = once executed.
    Conf_Guide_TriggerType_Enum closeType() const { return m_closeType; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_Guide_Guide_Struct::m_id},
            ConfField{"m_guideType", &Conf_Guide_Guide_Struct::m_guideType},
            ConfField{"m_view", &Conf_Guide_Guide_Struct::m_view},
            ConfField{"m_uiObj", &Conf_Guide_Guide_Struct::m_uiObj},
            ConfField{"m_disableOriginClick", &Conf_Guide_Guide_Struct::m_disableOriginClick},
            ConfField{"m_content", &Conf_Guide_Guide_Struct::m_content},
            ConfField{"m_argList", &Conf_Guide_Guide_Struct::m_argList},
            ConfField{"m_argStringList", &Conf_Guide_Guide_Struct::m_argStringList},
            ConfField{"m_triggerType", &Conf_Guide_Guide_Struct::m_triggerType},
            ConfField{"m_triggerArgList", &Conf_Guide_Guide_Struct::m_triggerArgList},
            ConfField{"m_triggerDelay", &Conf_Guide_Guide_Struct::m_triggerDelay},
            ConfField{"m_closeType", &Conf_Guide_Guide_Struct::m_closeType},
        };
    }

private:
    int m_id = 0;
    Conf_Guide_GuideType_Enum m_guideType{};
    Conf_View_Enum m_view{};
    std::string m_uiObj;
    bool m_disableOriginClick = false;
    int m_content = 0;
    std::vector<int> m_argList;
    std::vector<std::string> m_argStringList;
    Conf_Guide_TriggerType_Enum m_triggerType{};
    std::vector<int> m_triggerArgList;
    float m_triggerDelay = 0;
    Conf_Guide_TriggerType_Enum m_closeType{};
};
static_assert(ConstructorFollowsSchema<Conf_Guide_Guide_Struct>);

class Conf_Guide_Guide final : public ConfTable<Conf_Guide_Guide_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Guide_Guide";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
