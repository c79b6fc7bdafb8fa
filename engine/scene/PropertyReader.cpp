/*
 * Turns the members of one JSON object into typed C++ values and remembers the first thing that
 * went wrong. Each Read overload goes through Take, which finds the key and records it in _seen,
 * then checks the JSON type before it writes to out. Problems collect in _error, so a caller can
 * issue its reads in a row without testing each one. Finish has to come last, because it compares
 * the object's keys with _seen and would report a key that is read later.
 */
#include "engine/scene/PropertyReader.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Builds the value one hex digit at a time and scales it: "80" gives 8 * 16 + 0 = 128, then 128 /
// 255, about 0.502. ParseHexColor passes two digits, which keeps the result at or below 1.
bool ParseHexByte(std::string_view text, float& out) {
    int value = 0;
    for (char c : text) {
        // std::isdigit is undefined for negative values other than EOF, hence the cast.
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
            : -1;
        if (digit < 0) return false;
        value = value * 16 + digit;
    }
    out = static_cast<float>(value) / 255.0f;
    return true;
}

bool ParseHexColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Parsing into a local keeps out unchanged when a later pair is bad. With only six digits,
    // alpha stays at whatever a default Color holds.
    Color color;
    if (!ParseHexByte(text.substr(1, 2), color.r) || !ParseHexByte(text.substr(3, 2), color.g) ||
        !ParseHexByte(text.substr(5, 2), color.b)) {
        return false;
    }
    if (text.size() == 9 && !ParseHexByte(text.substr(7, 2), color.a)) return false;
    out = color;
    return true;
}

bool NumbersIn(const nlohmann::json& value, size_t minCount, size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    return std::all_of(value.begin(), value.end(), [](const nlohmann::json& item) { return item.is_number(); });
}

}  // namespace

PropertyReader::PropertyReader(const nlohmann::json& properties, std::initializer_list<std::string_view> ignored)
    : _properties(properties) {
    // Counting the ignored keys as seen keeps Finish from reporting them.
    for (std::string_view key : ignored) _seen.emplace_back(key);
    if (!_properties.is_object()) _error = "properties must be a JSON object";
}

// Marks a present key as seen before its type is known, so Finish does not call a badly typed
// property unknown. A JSON null counts as present, and the returned pointer refers into
// _properties.
const nlohmann::json* PropertyReader::Take(std::string_view key) {
    if (!_properties.is_object()) return nullptr;
    auto found = _properties.find(key);
    if (found == _properties.end()) return nullptr;
    _seen.emplace_back(key);
    return &*found;
}

bool PropertyReader::Has(std::string_view key) { return Take(key) != nullptr; }

void PropertyReader::Fail(std::string_view key, std::string_view expected) {
    if (_error.empty()) _error = "property '" + std::string(key) + "': expected " + std::string(expected);
}

bool PropertyReader::Read(std::string_view key, float& out) {
    const nlohmann::json* value = Take(key);
    if (!value) return false;
    if (!value->is_number()) {
        Fail(key, "a number");
        return false;
    }
    out = value->get<float>();
    return true;
}

bool PropertyReader::Read(std::string_view key, int& out) {
    const nlohmann::json* value = Take(key);
    if (!value) return false;
    // A number written as 3.0 is stored as floating point and is refused here.
    if (!value->is_number_integer()) {
        Fail(key, "an integer");
        return false;
    }
    out = value->get<int>();
    return true;
}

bool PropertyReader::Read(std::string_view key, bool& out) {
    const nlohmann::json* value = Take(key);
    if (!value) return false;
    if (!value->is_boolean()) {
        Fail(key, "true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool PropertyReader::Read(std::string_view key, std::string& out) {
    const nlohmann::json* value = Take(key);
    if (!value) return false;
    if (!value->is_string()) {
        Fail(key, "a string");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool PropertyReader::Read(std::string_view key, Vector2& out) {
    const nlohmann::json* value = Take(key);
    if (!value) return false;
    if (!NumbersIn(*value, 2, 2)) {
        Fail(key, "[x, y] numbers");
        return false;
    }
    out = {(*value)[0].get<float>(), (*value)[1].get<float>()};
    return true;
}

bool PropertyReader::Read(std::string_view key, Vector3& out) {
    const nlohmann::json* value = Take(key);
    if (!value) return false;
    if (!NumbersIn(*value, 2, 3)) {
        Fail(key, "[x, y] or [x, y, z] numbers");
        return false;
    }
    // With two numbers z is taken from out, so the caller must initialise it: [2, 3] over (1, 1,
    // 1) gives (2, 3, 1).
    out = {(*value)[0].get<float>(), (*value)[1].get<float>(), value->size() == 3 ? (*value)[2].get<float>() : out.z};
    return true;
}

bool PropertyReader::Read(std::string_view key, Color& out) {
    const nlohmann::json* value = Take(key);
    if (!value) return false;
    constexpr std::string_view expected = "[r, g, b] or [r, g, b, a] numbers in [0, 1], or \"#RRGGBB\" / \"#RRGGBBAA\"";
    if (value->is_string()) {
        if (ParseHexColor(value->get<std::string>(), out)) return true;
        Fail(key, expected);
        return false;
    }
    // NumbersIn runs first because get<float>() throws on an item that is not a number.
    if (!NumbersIn(*value, 3, 4) ||
        !std::all_of(value->begin(), value->end(), [](const nlohmann::json& c) { return c.get<float>() >= 0 && c.get<float>() <= 1; })) {
        Fail(key, expected);
        return false;
    }
    out = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(), value->size() == 4 ? (*value)[3].get<float>() : 1.0f};
    return true;
}

bool PropertyReader::Finish(std::string& error) {
    // Unknown keys are searched for only when no earlier error exists, and the first one found
    // ends the loop.
    if (_error.empty() && _properties.is_object()) {
        for (auto item = _properties.begin(); item != _properties.end(); ++item) {
            if (std::find(_seen.begin(), _seen.end(), item.key()) == _seen.end()) {
                _error = "unknown property '" + item.key() + "'";
                break;
            }
        }
    }
    if (_error.empty()) return true;
    error = _error;
    return false;
}

}  // namespace engine
