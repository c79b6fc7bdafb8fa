#pragma once
// The text form of every record the game keeps in the persistent store: compact JSON with the
// members in declaration order (hence ordered_json), nulls written out, UTF-8 kept as it is.
// Reading never throws: a text that is not JSON, or not a JSON object, is an error message.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class ArchiveJson {
public:
    // Compact text; invalid UTF-8 in a string (a typed name, say) is replaced, never thrown on.
    static std::string Dump(const nlohmann::ordered_json& json);

    // The longest record text read back.
    static constexpr std::size_t MaxTextBytes = 1u << 20;

    // The object held by `text`, or none with `error` saying why: not JSON, beyond the limits of
    // a record (MaxTextBytes, 16 levels, 4096 entries per container), a member named twice, or
    // not an object.
    static std::optional<nlohmann::ordered_json> ParseObject(std::string_view text, std::string& error);
};
