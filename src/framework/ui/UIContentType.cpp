/*
 * Maps a layer value to the text used in view names and template paths.
 */
#include "framework/ui/UIContentType.h"

namespace Orvel::UIFramework {

std::string_view UIContentTypeName(UIContentType type) {
    switch (type) {
        case UIContentType::UIView: return "UIView";
        case UIContentType::OverView: return "OverView";
        case UIContentType::DialogView: return "DialogView";
        case UIContentType::BlockView: return "BlockView";
    }
    // Reached only by a value outside the four enumerators, such as a cast integer.
    return "";
}

}  // namespace Orvel::UIFramework
