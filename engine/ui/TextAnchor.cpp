/*
 * Converts a template's alignment name to its TextAnchor value by looking it up in a fixed table.
 */
#include "engine/ui/TextAnchor.h"

#include <array>

namespace engine {

std::optional<TextAnchor> ParseTextAnchor(std::string_view name) {
    // The order must match the enum, since the index is cast to it: "MiddleCenter" is at 4, the
    // value of TextAnchor::MiddleCenter. Matching is case-sensitive.
    static constexpr std::array<std::string_view, 9> kNames{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<TextAnchor>(i);
    }
    return std::nullopt;
}

}  // namespace engine
