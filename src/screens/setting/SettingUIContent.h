#pragma once
// The request to open the settings dialog (SettingDialogView): music and vibration switches, and in a battle the
// speed-up row.

#include <string_view>

#include "framework/ui/AbsUIContent.h"

class SettingUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "SettingUIContent"; }
};
