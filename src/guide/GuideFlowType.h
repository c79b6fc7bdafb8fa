#pragma once
// The tutorial's flows. The number is also the id of the flow's first step in Conf_Guide_Guide;
// the flow goes on with consecutive ids up to a GuideFlowFinish step.

#include <array>
#include <string_view>

enum class GuideFlowType : int {
    BattleGuide = 10001,
    ObtainProps = 20001,
    RuneCanMerge = 30001,
    RuneCanUsed = 40001,
};

// Every flow, in the order the launcher arms them.
inline constexpr std::array<GuideFlowType, 4> kGuideFlowTypes{GuideFlowType::BattleGuide, GuideFlowType::ObtainProps,
                                                              GuideFlowType::RuneCanMerge, GuideFlowType::RuneCanUsed};

// The enum name ("BattleGuide", …); the stored keys start with it.
std::string_view GuideFlowTypeName(GuideFlowType type);
