/*
 * Maps an atlas name to its sprite path by exact, case-sensitive comparison; an unmatched name is
 * logged and gives nullopt.
 */
#include "config/ResourcesPath.h"

#include "framework/common/Logger.h"

std::optional<std::string_view> ResourcesPath::GetAtlasPath(std::string_view name) {
    if (name == "RuneIconAltas") return RuneIconAltasPath;
    if (name == "RuneAttributeIconAltas") return RuneAttributeIconAltasPath;
    if (name == "PropsIconAltas") return PropsIconAltasPath;
    Logger::Error("找不到图集");
    return std::nullopt;
}
