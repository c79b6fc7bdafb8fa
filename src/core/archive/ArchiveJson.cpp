#include "core/archive/ArchiveJson.h"

std::string ArchiveJson::Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> ArchiveJson::ParseObject(std::string_view text, std::string& error) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "不是有效的JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "不是JSON对象";
        return std::nullopt;
    }
    return json;
}
