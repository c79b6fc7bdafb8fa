#pragma once
// Parsing JSON text without exceptions, keeping where and why a document is malformed: the one
// place that asks the parser for its error, shared by the asset loader and the content tables.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonParseFailure {
    // 1-based byte count at which the parser gave up (0 when unknown).
    std::size_t byte = 0;
    // The parser's own text, e.g. "parse error at line 3, column 7: syntax error while parsing …".
    std::string message;
};

// The document, or nothing with `failure` describing the fault.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonParseFailure& failure);

}  // namespace engine
