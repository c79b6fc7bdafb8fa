#include "tools/assetgen/JsonReader.h"

#include "engine/assets/JsonText.h"

#include <algorithm>

namespace assetgen {

// A syntax error yields a null document. Lookups in it find nothing, so later readers return
// fallbacks, and their own complaints do not replace the syntax error.
Json JsonReader::Parse(std::string_view text) {
    engine::JsonParseFailure failure;
    std::optional<Json> doc = engine::ParseOrderedJsonText(text, failure);
    if (!doc) {
        Fail("", "not valid JSON: " + failure.message);
        return Json();
    }
    return std::move(*doc);
}

void JsonReader::Fail(const std::string& where, const std::string& message) {
    if (!_error.empty()) return;
    // An empty `where` drops its separator, giving "file: message" instead of "file: where:
    // message". The text is never empty, which Failed() relies on.
    _error = _file + (where.empty() ? "" : ": " + where) + ": " + message;
}

double JsonReader::Number(const Json& object, std::string_view key, double fallback, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Whole numbers pass too, so 3 reads as 3.0. An explicit null counts as present and fails,
    // here and in the other field readers.
    if (!it->is_number()) {
        Fail(where, "\"" + std::string(key) + "\" must be a number");
        return fallback;
    }
    return it->get<double>();
}

int JsonReader::Int(const Json& object, std::string_view key, int fallback, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Goes by how the number is written: 3 passes, 3.0 does not.
    if (!it->is_number_integer()) {
        Fail(where, "\"" + std::string(key) + "\" must be a whole number");
        return fallback;
    }
    return it->get<int>();
}

bool JsonReader::Bool(const Json& object, std::string_view key, bool fallback, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) {
        Fail(where, "\"" + std::string(key) + "\" must be true or false");
        return fallback;
    }
    return it->get<bool>();
}

std::string JsonReader::String(const Json& object, std::string_view key, const std::string& fallback,
                               const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) {
        Fail(where, "\"" + std::string(key) + "\" must be a string");
        return fallback;
    }
    return it->get<std::string>();
}

Color JsonReader::ColorValue(const Json& value, const std::string& where) {
    if (!value.is_string()) {
        Fail(where, "a colour must be a string like \"#RRGGBB\"");
        return {};
    }
    auto parsed = ParseColor(value.get<std::string>());
    if (!parsed.ok()) {
        // ParseColor's own message is passed on, with `where` giving the place.
        Fail(where, parsed.error());
        return {};
    }
    return parsed.value();
}

Color JsonReader::ColorField(const Json& object, std::string_view key, Color fallback, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    // ColorValue does not know the key, so it is added to the location here.
    return ColorValue(*it, where + " \"" + std::string(key) + "\"");
}

std::vector<double> JsonReader::Numbers(const Json& object, std::string_view key, std::vector<double> fallback,
                                        size_t count, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    // The array is accepted or refused as a whole. The fallback's length is not checked against
    // `count`, so callers that index the result must pass one of the right size.
    const bool shaped = it->is_array() && it->size() == count &&
                        std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); });
    if (!shaped) {
        Fail(where, "\"" + std::string(key) + "\" must be an array of " + std::to_string(count) + " numbers");
        return fallback;
    }
    std::vector<double> out;
    for (const Json& v : *it) out.push_back(v.get<double>());
    return out;
}

std::string JsonReader::RequiredString(const Json& object, std::string_view key, const std::string& where) {
    // Absence has to be caught here, because String would quietly return its fallback. A wrong
    // type is left to String, and an empty string is accepted.
    if (!object.contains(key)) {
        Fail(where, "\"" + std::string(key) + "\" is missing");
        return {};
    }
    return String(object, key, {}, where);
}

// Checks only for surplus keys; a listed key may be absent. It stops at the first unknown one,
// since just one failure is kept.
void JsonReader::Allow(const Json& object, std::initializer_list<std::string_view> keys, const std::string& where) {
    if (!object.is_object()) {
        Fail(where, "must be an object");
        return;
    }
    for (const auto& [key, value] : object.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            Fail(where, "unknown field \"" + key + "\"");
            return;
        }
    }
}

}  // namespace assetgen
