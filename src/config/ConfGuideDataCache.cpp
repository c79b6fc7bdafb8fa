/*
 * Maps a guide step's view value to a screen class name and uses that name to find the displayed
 * view.
 */
#include "config/ConfGuideDataCache.h"

#include "framework/common/Logger.h"
#include "framework/ui/UIManager.h"

namespace {

void LogViewOutOfRange(const ConfigData::Conf_Guide_Guide_Struct& data) {
    Logger::ErrorFormat("参数超出范围: m_view = {0}", static_cast<int>(data.view()));
}

}  // namespace

std::string_view ConfGuideDataCache::GetViewName(const ConfigData::Conf_Guide_Guide_Struct& data) {
    using ConfigData::Conf_View_Enum;
    switch (data.view()) {
        case Conf_View_Enum::BattleMain:
            return "BattleMainUIContent";
        case Conf_View_Enum::SelectRune:
            return "SelectRuneUIContent";
        case Conf_View_Enum::ObtainProps:
            return "ObtainPropsUIContent";
        case Conf_View_Enum::OpeningComic:
            return "OpeningComicUIContent";
    }
    // Each case returns and there is no default, so only a value outside the four gets here.
    LogViewOutOfRange(data);
    return {};
}

Orvel::UIFramework::UIView* ConfGuideDataCache::GetView(const ConfigData::Conf_Guide_Guide_Struct& data) {
    const std::string_view name = GetViewName(data);
    // An empty name means GetViewName has already logged the fault, so UIManager is not asked.
    return name.empty() ? nullptr : Orvel::UIFramework::UIManager::Ins().FindDisplayUIViewByClassName(name);
}
