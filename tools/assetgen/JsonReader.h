#pragma once
// Reads fields of a manifest with located messages and no exceptions. The reader keeps the
// first problem it meets ("UISkinAltas.json: sprites[4] \"Button_Primary\": \"radius\" must be
// a number") and hands back the fallback value, so parsing code stays a straight line and checks
// Failed() once at the end.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/Color.h"
#include "tools/assetgen/Result.h"

namespace assetgen {

using Json = nlohmann::ordered_json;

class JsonReader {
public:
    explicit JsonReader(std::string file) : _file(std::move(file)) {}

    // Parses a whole file's text; a syntax error becomes the reader's failure.
    Json Parse(std::string_view text);

    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    // Records a failure at `where` (ignored when one is already recorded).
    void Fail(const std::string& where, const std::string& message);

    // Optional fields: the fallback when absent; a present field of the wrong type fails.
    double Number(const Json& object, std::string_view key, double fallback, const std::string& where);
    int Int(const Json& object, std::string_view key, int fallback, const std::string& where);
    bool Bool(const Json& object, std::string_view key, bool fallback, const std::string& where);
    std::string String(const Json& object, std::string_view key, const std::string& fallback, const std::string& where);
    Color ColorField(const Json& object, std::string_view key, Color fallback, const std::string& where);
    // A fixed-length array of numbers ("center": [x, y]); absent gives the fallback.
    std::vector<double> Numbers(const Json& object, std::string_view key, std::vector<double> fallback, size_t count,
                                const std::string& where);

    // A required field: absent fails.
    std::string RequiredString(const Json& object, std::string_view key, const std::string& where);

    // A colour value on its own (a stop of a gradient).
    Color ColorValue(const Json& value, const std::string& where);

    // Only these keys may appear in `object`: catches misspelt fields that would silently
    // fall back to defaults.
    void Allow(const Json& object, std::initializer_list<std::string_view> keys, const std::string& where);

private:
    std::string _file;
    std::string _error;
};

}  // namespace assetgen
