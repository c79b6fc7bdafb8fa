#pragma once
// DialogArt: the pictures the rune and item dialogs show — quality backgrounds (SpriteByQuality
// assets under "Quality/"), rune icons, rune type icons and item icons. A picture that cannot be
// found is logged by the sprite system and answers null, so the image is drawn empty.

#include <memory>
#include <string_view>

#include "config/ConfigData/Conf_Qualitytype.h"
#include "engine/ui/Sprite.h"
#include "widgets/SpriteByQuality.h"

class BaseRune;
class BaseProps;

namespace DialogArt {

// Backgrounds of offered runes and items, their name plates, and the frames of rune icons.
inline constexpr std::string_view kQualityPanel = "Quality/QualityPanel";
inline constexpr std::string_view kNamePlate = "Quality/NamePlate";
inline constexpr std::string_view kRuneFrame = "Quality/RuneFrame";

// The quality table at `assetPath`; null (error logged) when it cannot be loaded.
std::shared_ptr<View::SpriteByQuality> LoadQuality(std::string_view assetPath);
// The table's picture for `quality`; null without a table or for a value outside the enumeration
// (logged).
engine::SpritePtr ByQuality(const std::shared_ptr<View::SpriteByQuality>& table, ConfigData::Conf_Qualitytype_Enum quality);

engine::SpritePtr RuneIcon(const BaseRune& rune);
engine::SpritePtr RuneTypeIcon(const BaseRune& rune);
engine::SpritePtr PropsIcon(const BaseProps& props);

}  // namespace DialogArt
