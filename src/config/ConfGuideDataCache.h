#pragma once
// The bridge from tutorial steps to screens: which screen a Conf_Guide_Guide step works on
// (m_view) and that screen's view while it is displayed. The control a step points at is the
// anchor the screen registered with the guide (GuideUtils::GetObj, in the guide module).
//
// No state of its own.

#include <string_view>

#include "config/ConfigData/Conf_Guide_Guide.h"

namespace Orvel::UIFramework {
class UIView;
}

class ConfGuideDataCache {
public:
    // "BattleMainUIContent", "SelectRuneUIContent", "ObtainPropsUIContent" or
    // "OpeningComicUIContent" by m_view; any other value is a caller's fault: it logs an error
    // naming the value and answers "".
    static std::string_view GetViewName(const ConfigData::Conf_Guide_Guide_Struct& data);

    // The displayed view of the step's screen (UIManager::FindDisplayUIView), or nullptr when that
    // screen is not shown. A value outside the four screens logs an error and answers nullptr.
    static Orvel::UIFramework::UIView* GetView(const ConfigData::Conf_Guide_Guide_Struct& data);
};
