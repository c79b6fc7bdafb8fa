#pragma once
// The request to show the press-and-hold details panel of a held item (the battle screen's item
// bar). Pushed when the press starts and popped when it ends. The content shares the item while
// the panel is shown.

#include <memory>
#include <string_view>
#include <utility>

#include "framework/ui/AbsUIContent.h"

class BaseProps;

class PropsDetailsUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    explicit PropsDetailsUIContent(std::shared_ptr<BaseProps> props) : Props(std::move(props)) {}

    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::DialogView; }
    std::string_view ClassName() const override { return "PropsDetailsUIContent"; }

    std::shared_ptr<BaseProps> Props;
};
