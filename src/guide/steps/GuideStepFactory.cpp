/*
 * Turns a step id into a step object in two stages: it looks up the config row, then picks the
 * class by the row's guide type. The step gets the flow and its own copy of the row, and is just
 * built here: nothing is armed until its Enter is called. Callers have to handle a null result.
 */
#include "guide/steps/GuideStepFactory.h"

#include "config/ConfigData/Conf_Guide_Guide.h"
#include "config/TablestoreSingle.h"
#include "framework/common/Logger.h"
#include "guide/steps/ButtonStep.h"
#include "guide/steps/ChangedDataStep.h"
#include "guide/steps/ClickedDisableStateStep.h"
#include "guide/steps/GuideFlowFinishStep.h"
#include "guide/steps/HighlightAreaStep.h"
#include "guide/steps/PictureDialogStep.h"
#include "guide/steps/TalkStep.h"
#include "guide/steps/ToggleStep.h"

std::shared_ptr<BaseStep> GuideStepFactory::GetStep(const std::shared_ptr<GuideFlow>& flow, int stepID) {
    using ConfigData::Conf_Guide_GuideType_Enum;
    const auto* steps = ConfigData::TablestoreSingle<ConfigData::Conf_Guide_Guide>::ins();
    // A missing table and a missing row end the same way: data is null and the method returns null
    // without logging.
    const ConfigData::Conf_Guide_Guide_Struct* data = steps != nullptr ? steps->Item(stepID) : nullptr;
    if (data == nullptr) return nullptr;
    switch (data->guideType()) {
        case Conf_Guide_GuideType_Enum::StageFinish: Logger::Error("参数超出范围: StageFinish 暂未实现"); return nullptr;
        case Conf_Guide_GuideType_Enum::Talk: return std::make_shared<TalkStep>(flow, *data);
        case Conf_Guide_GuideType_Enum::Button: return std::make_shared<ButtonStep>(flow, *data);
        case Conf_Guide_GuideType_Enum::HighlightArea: return std::make_shared<HighlightAreaStep>(flow, *data);
        case Conf_Guide_GuideType_Enum::ClickedDisableState: return std::make_shared<ClickedDisableStateStep>(flow, *data);
        case Conf_Guide_GuideType_Enum::PictureDialog: return std::make_shared<PictureDialogStep>(flow, *data);
        case Conf_Guide_GuideType_Enum::ChangedData: return std::make_shared<ChangedDataStep>(flow, *data);
        case Conf_Guide_GuideType_Enum::Toggle: return std::make_shared<ToggleStep>(flow, *data);
        case Conf_Guide_GuideType_Enum::GuideFlowFinish: return std::make_shared<GuideFlowFinishStep>(flow, *data);
    }
    // Reached when the row's number matches no case above, since each case returns. The raw number
    // is logged so the row can be found.
    Logger::ErrorFormat("参数超出范围: m_guideType = {0}", static_cast<int>(data->guideType()));
    return nullptr;
}
