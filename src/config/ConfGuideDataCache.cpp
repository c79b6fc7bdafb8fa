#include "config/ConfGuideDataCache.h"

#include "engine/scene/Node.h"
#include "framework/common/Logger.h"
#include "framework/ui/UIManager.h"
#include "screens/battle/BattleMainUIContent.h"
#include "screens/comic/OpeningComicUIContent.h"
#include "screens/contents/ObtainPropsUIContent.h"
#include "screens/contents/SelectRuneUIContent.h"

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
    LogViewOutOfRange(data);
    return {};
}

Orvel::UIFramework::UIView* ConfGuideDataCache::GetView(const ConfigData::Conf_Guide_Guide_Struct& data) {
    using ConfigData::Conf_View_Enum;
    using Orvel::UIFramework::UIManager;
    switch (data.view()) {
        case Conf_View_Enum::BattleMain:
            return UIManager::Ins().FindDisplayUIView<BattleMainUIContent>();
        case Conf_View_Enum::SelectRune:
            return UIManager::Ins().FindDisplayUIView<SelectRuneUIContent>();
        case Conf_View_Enum::ObtainProps:
            return UIManager::Ins().FindDisplayUIView<ObtainPropsUIContent>();
        case Conf_View_Enum::OpeningComic:
            return UIManager::Ins().FindDisplayUIView<OpeningComicUIContent>();
    }
    LogViewOutOfRange(data);
    return nullptr;
}

engine::Node* ConfGuideDataCache::GetObj(const ConfigData::Conf_Guide_Guide_Struct& data) {
    Orvel::UIFramework::UIView* view = GetView(data);
    if (!view) return nullptr;
    return view->GetNode().Find(data.uiObj());
}
