/*
 * Turns a flow into the text its stored keys start with; changing a name would orphan progress
 * already saved.
 */
#include "guide/GuideFlowType.h"

std::string_view GuideFlowTypeName(GuideFlowType type) {
    switch (type) {
        case GuideFlowType::BattleGuide: return "BattleGuide";
        case GuideFlowType::ObtainProps: return "ObtainProps";
        case GuideFlowType::RuneCanMerge: return "RuneCanMerge";
        case GuideFlowType::RuneCanUsed: return "RuneCanUsed";
    }
    return "";
}
