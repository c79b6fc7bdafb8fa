#pragma once
// Conf_Guide_GuideType_Enum and its table Conf_Guide_GuideType: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_Guide_GuideType> from "ConfigData/Conf_Guide_GuideType";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// Kinds of tutorial step.
enum class Conf_Guide_GuideType_Enum : int {
    StageFinish = 1,
    Talk = 2,
    Button = 3,
    HighlightArea = 4,
    ClickedDisableState = 5,
    PictureDialog = 6,
    ChangedData = 7,
    Toggle = 8,
    GuideFlowFinish = 99,
};

template <>
struct ConfEnumInfo<Conf_Guide_GuideType_Enum> {
    static constexpr std::string_view TypeName = "Conf_Guide_GuideType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_Guide_GuideType_Enum>, 9> Members{{
        {Conf_Guide_GuideType_Enum::StageFinish, "StageFinish"},
        {Conf_Guide_GuideType_Enum::Talk, "Talk"},
        {Conf_Guide_GuideType_Enum::Button, "Button"},
        {Conf_Guide_GuideType_Enum::HighlightArea, "HighlightArea"},
        {Conf_Guide_GuideType_Enum::ClickedDisableState, "ClickedDisableState"},
        {Conf_Guide_GuideType_Enum::PictureDialog, "PictureDialog"},
        {Conf_Guide_GuideType_Enum::ChangedData, "ChangedData"},
        {Conf_Guide_GuideType_Enum::Toggle, "Toggle"},
        {Conf_Guide_GuideType_Enum::GuideFlowFinish, "GuideFlowFinish"},
    }};
};

using Conf_Guide_GuideType_Struct = ConfEnumTableStruct;

class Conf_Guide_GuideType final : public ConfTable<Conf_Guide_GuideType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Guide_GuideType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_Guide_GuideType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
