#pragma once
// TextAnchor: the nine alignments of a text inside its rectangle (also a layout group's child
// alignment). Template names: "UpperLeft", "UpperCenter", … "LowerRight".

#include <optional>
#include <string_view>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 left, 1 centre, 2 right.
inline int HorizontalIndex(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
// 0 upper, 1 middle, 2 lower.
inline int VerticalIndex(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

std::optional<TextAnchor> ParseTextAnchor(std::string_view name);

}  // namespace engine
