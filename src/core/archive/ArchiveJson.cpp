/*
 * Converts JSON trees to store text and store text back to an object tree, reporting parse
 * failures through an empty result and a message.
 */
#include "core/archive/ArchiveJson.h"

#include "engine/assets/JsonText.h"

std::string ArchiveJson::Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> ArchiveJson::ParseObject(std::string_view text, std::string& error) {
    // A record of the store is small and flat; anything far beyond that is damage, not data.
    const engine::JsonLimits limits{.maxBytes = MaxTextBytes, .maxDepth = 16, .maxEntries = 4096};
    engine::JsonParseFailure failure;
    std::optional<nlohmann::ordered_json> json = engine::ParseOrderedJsonText(text, failure, limits);
    if (!json) {
        error = "不是有效的JSON: " + failure.message;
        // Byte 0 counts as no known position and is left out; a failure at byte 57 ends the
        // message with (字节 57).
        if (failure.byte > 0) error += " (字节 " + std::to_string(failure.byte) + ")";
        return std::nullopt;
    }
    // Text such as [1] or 12 parses but has no members to look up.
    if (!json->is_object()) {
        error = "不是JSON对象";
        return std::nullopt;
    }
    return json;
}
