#include "config/ResourcesPath.h"

#include "framework/common/Logger.h"

std::optional<std::string_view> ResourcesPath::GuideAltasPath() {
    Logger::Error("需要创建Guide文件夹,因为暂时没有用引导资源的地方");
    return std::nullopt;
}

std::optional<std::string_view> ResourcesPath::GetAtlasPath(std::string_view name) {
    if (name == "RuneIconAltas") return RuneIconAltasPath;
    if (name == "RuneAttributeIconAltas") return RuneAttributeIconAltasPath;
    if (name == "PropsIconAltas") return PropsIconAltasPath;
    Logger::Error("找不到图集");
    return std::nullopt;
}
