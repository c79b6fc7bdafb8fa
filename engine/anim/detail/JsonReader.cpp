/*
 * Checks JSON values against the expected type and copies them out, keeping the first failure as
 * text. An empty _error is the only sign of success, so once it is filled later reads change
 * nothing. The typed readers fetch through Member, whose null means either an absent optional
 * member or an error; Ok() tells the two apart.
 */
#include "engine/anim/detail/JsonReader.h"

#include <algorithm>
#include <cstdint>

namespace engine::detail {

// Source "a.json", field "states[1].clip" and message "missing" give "a.json: states[1].clip:
// missing"; an empty field drops the middle part. Returning false lets callers fail and return in
// one statement.
bool JsonReader::Fail(std::string_view field, std::string_view message) {
    if (_error.empty()) {
        _error = _source;
        _error += ": ";
        if (!field.empty()) {
            _error += field;
            _error += ": ";
        }
        _error += message;
    }
    return false;
}

// The message must not be empty, or Ok() would still report success.
bool JsonReader::FailWith(std::string message) {
    if (_error.empty()) _error = std::move(message);
    return false;
}

// Refusing unknown keys catches a misspelt optional member, which would otherwise silently keep
// its default. Missing members are not noticed here but when they are read.
bool JsonReader::Object(const nlohmann::json& value, std::string_view field,
                        std::initializer_list<std::string_view> allowed) {
    if (!Ok()) return false;
    if (!value.is_object()) return Fail(field, "expected an object");
    for (const auto& [key, member] : value.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            return Fail(Field(field, key), "unknown field");
        }
    }
    return true;
}

const nlohmann::json* JsonReader::Member(const nlohmann::json& object, std::string_view prefix, const char* key,
                                         bool required) {
    if (!Ok()) return nullptr;
    const auto found = object.find(key);
    if (found == object.end()) {
        if (required) Fail(Field(prefix, key), "missing");
        return nullptr;
    }
    // Points into the caller's document, so it holds only while that stays alive and unchanged.
    return &*found;
}

bool JsonReader::Number(const nlohmann::json& object, std::string_view prefix, const char* key, float& out,
                        bool required) {
    const nlohmann::json* member = Member(object, prefix, key, required);
    // True for an absent optional member, with out untouched; false when Member failed or an
    // earlier error stands.
    if (!member) return Ok();
    // Accepts whole numbers too, so 1 reads as 1.0.
    if (!member->is_number()) return Fail(Field(prefix, key), "expected a number");
    out = member->get<float>();
    return true;
}

bool JsonReader::Integer(const nlohmann::json& object, std::string_view prefix, const char* key, int& out,
                         bool required) {
    const nlohmann::json* member = Member(object, prefix, key, required);
    if (!member) return Ok();
    // Goes by how the number is written: 2 passes, 2.0 does not.
    if (!member->is_number_integer()) return Fail(Field(prefix, key), "expected an integer");
    // Read wide first, so 3000000000 is reported as out of range instead of being cut down to some
    // other int.
    const auto value = member->get<long long>();
    if (value < INT32_MIN || value > INT32_MAX) return Fail(Field(prefix, key), "integer out of range");
    out = static_cast<int>(value);
    return true;
}

bool JsonReader::Bool(const nlohmann::json& object, std::string_view prefix, const char* key, bool& out,
                      bool required) {
    const nlohmann::json* member = Member(object, prefix, key, required);
    if (!member) return Ok();
    // The numbers 0 and 1 are not taken as booleans.
    if (!member->is_boolean()) return Fail(Field(prefix, key), "expected true or false");
    out = member->get<bool>();
    return true;
}

bool JsonReader::String(const nlohmann::json& object, std::string_view prefix, const char* key, std::string& out,
                        bool required) {
    const nlohmann::json* member = Member(object, prefix, key, required);
    if (!member) return Ok();
    if (!member->is_string()) return Fail(Field(prefix, key), "expected a string");
    out = member->get<std::string>();
    return true;
}

// Callers need Ok() after a null, since an absent optional array is no error.
const nlohmann::json* JsonReader::Array(const nlohmann::json& object, std::string_view prefix, const char* key,
                                        bool required) {
    const nlohmann::json* member = Member(object, prefix, key, required);
    if (!member) return nullptr;
    if (!member->is_array()) {
        Fail(Field(prefix, key), "expected an array");
        return nullptr;
    }
    return member;
}

// "states[1]" and "clip" give "states[1].clip"; an empty prefix gives just "clip", without a
// leading dot.
std::string JsonReader::Field(std::string_view prefix, std::string_view key) {
    std::string field(prefix);
    if (!field.empty()) field += '.';
    field += key;
    return field;
}

// The index counts from 0: "curves" and 0 give "curves[0]". The result can serve as the prefix for
// Field.
std::string JsonReader::Element(std::string_view prefix, std::size_t index) {
    std::string field(prefix);
    field += '[';
    field += std::to_string(index);
    field += ']';
    return field;
}

}  // namespace engine::detail
