#pragma once
// Parsing JSON text without exceptions and within limits, keeping where and why a document is
// refused: the one way every JSON the game reads (tables, saves, templates, settings, the scene
// graph, manifests) is parsed.
//
// Beyond the syntax, a document is refused when it is larger than the limits allow (whole text,
// nesting depth, members or items of one container), when an object names one member twice
// (the parser would silently keep the last), or when it starts with a UTF-8 byte-order mark (the
// parser would skip it, other tools would not). The limits keep a damaged or hostile file from
// exhausting the stack or the memory of the reader and of every recursive walk that follows.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 16u << 20;
    // Objects and arrays open at once; the document itself is depth 1.
    int maxDepth = 64;
    // Members of one object or items of one array.
    std::size_t maxEntries = 1u << 18;
};

struct JsonParseFailure {
    // 1-based byte count at which the text was refused (0 when the fault has no single place).
    std::size_t byte = 0;
    // What is wrong, e.g. "parse error at line 3, column 7: syntax error while parsing …" or
    // "嵌套超过64层".
    std::string message;
};

// The document, or nothing with `failure` describing the fault.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonParseFailure& failure,
                                            const JsonLimits& limits = {});
// The same for readers that keep the members in their written order.
std::optional<nlohmann::ordered_json> ParseOrderedJsonText(std::string_view text, JsonParseFailure& failure,
                                                           const JsonLimits& limits = {});

}  // namespace engine
