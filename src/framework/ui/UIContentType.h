#pragma once
// The layer of a screen: what kind of view a content opens. The numeric value is also the
// content's layer priority (higher is drawn above), and the name is the folder of the view's
// template under "View/" and the suffix of the view's class name.

#include <cstdint>
#include <string_view>

namespace Orvel::UIFramework {

enum class UIContentType : std::int32_t {
    UIView = 0,      // full screens
    OverView = 1,    // full-screen overlays
    DialogView = 2,  // dialogs
    BlockView = 3,   // input-blocking overlays: loading, masks, guide
};

// "UIView", "OverView", "DialogView" or "BlockView"; "" for a value outside the set.
std::string_view UIContentTypeName(UIContentType type);

}  // namespace Orvel::UIFramework
