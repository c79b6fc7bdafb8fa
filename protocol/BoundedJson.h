#pragma once
// Bounded JSON reading for the wire records: the one way every record of this folder turns
// outside text into a checked value. Header-only; needs nlohmann-json and nothing else.
//
// ---- Why bounded -------------------------------------------------------------------------------
// Wire text comes from the network. Before it reaches the JSON parser the text is scanned once,
// without recursion, and refused when it is longer than the caller's limit, nests arrays and
// objects deeper than `maxDepth`, or holds a string (member names included) whose raw text is
// longer than `maxStringBytes`. Only then is it parsed, so a hostile body costs at most one
// linear pass and never a deep recursion or a huge allocation.
//
// ---- Results -----------------------------------------------------------------------------------
// Every Parse… function of the protocol answers a `Parsed<T>`: the value, or an error text that
// names the record and the member and says what was expected, e.g.
//     RequestRankData.num: expected an integer from 0 to 2147483647
// No exception leaves these functions; bad input is an ordinary answer.
//
// ---- Values ------------------------------------------------------------------------------------
// `FieldReader` reads the members of one JSON object with their value rules. Missing members,
// wrong types and values outside their range are errors; members nobody asked for are ignored,
// so a newer peer may add members. Integers must be JSON integers (3.0 and "3" are refused).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Protocol {

// The value of a parse, or why there is none.
template <class T>
struct Parsed {
    std::optional<T> value;
    std::string error;

    static Parsed Ok(T v) { return Parsed{std::move(v), {}}; }
    static Parsed Fail(std::string why) { return Parsed{std::nullopt, std::move(why)}; }
    bool Ok() const { return value.has_value(); }
};

struct JsonLimits {
    std::size_t maxBytes = 8 * 1024;
    int maxDepth = 4;
    std::size_t maxStringBytes = 256;
};

namespace Detail {

// One linear pass over the raw text checking the limits; the empty string when they hold.
inline std::string CheckLimits(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return "body of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
               std::to_string(limits.maxBytes);
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    std::size_t stringBytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
                continue;
            }
            if (++stringBytes > limits.maxStringBytes)
                return "string at byte " + std::to_string(i) + " is longer than " +
                       std::to_string(limits.maxStringBytes) + " bytes";
            continue;
        }
        if (c == '"') {
            inString = true;
            stringBytes = 0;
        } else if (c == '{' || c == '[') {
            if (++depth > limits.maxDepth)
                return "nesting deeper than " + std::to_string(limits.maxDepth) + " levels at byte " +
                       std::to_string(i);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return {};
}

}  // namespace Detail

// Parses `text` within `limits` into a JSON value (member order kept as written).
inline Parsed<nlohmann::ordered_json> ParseBoundedJson(std::string_view text, const JsonLimits& limits) {
    std::string tooBig = Detail::CheckLimits(text, limits);
    if (!tooBig.empty()) return Parsed<nlohmann::ordered_json>::Fail(std::move(tooBig));
    try {
        return Parsed<nlohmann::ordered_json>::Ok(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::ordered_json::parse_error& e) {
        return Parsed<nlohmann::ordered_json>::Fail("not valid JSON (byte " + std::to_string(e.byte) + ")");
    }
}

// Reads the members of one object of record `record`. The first problem found is kept in
// Error(); later reads after a failure answer empty values and keep that first error.
class FieldReader {
public:
    FieldReader(const nlohmann::ordered_json& object, std::string record) : _object(object), _record(std::move(record)) {
        if (!_object.is_object()) _error = _record + ": expected a JSON object";
    }

    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

    // A required string of at most `maxBytes` UTF-8 bytes (at least `minBytes`).
    std::string String(const char* name, std::size_t minBytes, std::size_t maxBytes) {
        const nlohmann::ordered_json* member = Member(name);
        if (!member) return {};
        if (!member->is_string()) {
            Fail(name, "expected a string");
            return {};
        }
        const std::string& value = member->get_ref<const std::string&>();
        if (value.size() < minBytes || value.size() > maxBytes) {
            Fail(name, "expected a string of " + std::to_string(minBytes) + " to " + std::to_string(maxBytes) + " bytes");
            return {};
        }
        return value;
    }

    // A required JSON integer within [min, max].
    std::int32_t Int(const char* name, std::int32_t min = std::numeric_limits<std::int32_t>::min(),
                     std::int32_t max = std::numeric_limits<std::int32_t>::max()) {
        const nlohmann::ordered_json* member = Member(name);
        if (!member) return 0;
        std::int64_t value = 0;
        bool inRange = false;
        if (member->is_number_unsigned()) {
            const std::uint64_t v = member->get<std::uint64_t>();
            inRange = v <= static_cast<std::uint64_t>(max);
            value = inRange ? static_cast<std::int64_t>(v) : 0;
        } else if (member->is_number_integer()) {
            value = member->get<std::int64_t>();
            inRange = true;
        }
        if (!inRange || value < min || value > max) {
            Fail(name, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
            return 0;
        }
        return static_cast<std::int32_t>(value);
    }

    // A required array of at most `maxItems` elements; null when missing or wrong.
    const nlohmann::ordered_json* Array(const char* name, std::size_t maxItems) {
        const nlohmann::ordered_json* member = Member(name);
        if (!member) return nullptr;
        if (!member->is_array()) {
            Fail(name, "expected an array");
            return nullptr;
        }
        if (member->size() > maxItems) {
            Fail(name, "expected at most " + std::to_string(maxItems) + " elements");
            return nullptr;
        }
        return member;
    }

    // A required object; null when missing or wrong.
    const nlohmann::ordered_json* Object(const char* name) {
        const nlohmann::ordered_json* member = Member(name);
        if (!member) return nullptr;
        if (!member->is_object()) {
            Fail(name, "expected an object");
            return nullptr;
        }
        return member;
    }

    // Records a problem of member `name` found by the caller's own rule.
    void Fail(std::string_view name, std::string_view what) {
        if (_error.empty()) _error = _record + "." + std::string(name) + ": " + std::string(what);
    }

private:
    const nlohmann::ordered_json* Member(const char* name) {
        if (!_error.empty()) return nullptr;
        const auto it = _object.find(name);
        if (it == _object.end()) {
            Fail(name, "missing");
            return nullptr;
        }
        return &*it;
    }

    const nlohmann::ordered_json& _object;
    std::string _record;
    std::string _error;
};

}  // namespace Protocol
