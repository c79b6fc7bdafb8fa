#pragma once
// The request to open the item offer dialog after a kill. The dialog shows Props; collecting it
// closes the dialog and calls OnClose with the item, giving it up (after a confirmation) closes it
// and calls OnClose with null. The content shares the offered item until the dialog is gone.

#include <functional>
#include <memory>
#include <string_view>

#include "framework/ui/AbsUIContent.h"

class BaseProps;

class ObtainPropsUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    ObtainPropsUIContent(std::shared_ptr<BaseProps> props, std::function<void(BaseProps*)> onClose)
        : Props(std::move(props)), OnClose(std::move(onClose)) {}

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "ObtainPropsUIContent"; }

    std::shared_ptr<BaseProps> Props;
    // Receives the collected item, or null when it was refused (may be empty).
    std::function<void(BaseProps*)> OnClose;
};
