#pragma once
// The request to show the press-and-hold panel of a held item (PropsDetailsDialogView): pushed by
// the item bar when a press on an item has lasted long enough, popped (UIManager::Pop with this
// content) on release. The panel floats above the finger, kept inside the screen.

#include <memory>
#include <string_view>

#include "framework/ui/AbsUIContent.h"

class BaseProps;

class PropsDetailsUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    explicit PropsDetailsUIContent(std::shared_ptr<BaseProps> props) : Props(std::move(props)) {}

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "PropsDetailsUIContent"; }

    const std::shared_ptr<BaseProps> Props;
};
