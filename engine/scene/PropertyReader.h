#pragma once
// PropertyReader: typed, checked reading of one JSON object of template properties, for the
// factories of the component registry (and the template builder's "rect" block).
//
//     PropertyReader reader(props);               // "type" is ignored
//     reader.Read("sortingOrder", canvas.sortingOrder);
//     reader.Read("overrideSorting", canvas.overrideSorting);
//     return reader.Finish(error);                 // false: error names the property
//
// Each Read leaves `out` untouched when the key is absent and returns whether it read a value.
// A present value of the wrong shape records an error and returns false; the first error wins.
// Finish also reports keys that no Read asked for, so a misspelt property is an error rather than
// a silent default. Values:
//   float     any JSON number          int     an integer number       bool    true / false
//   string    a string                 Vector2 [x, y]                  Vector3 [x, y, z] ([x, y] keeps z)
//   Color     [r, g, b] or [r, g, b, a] with components in [0, 1], or "#RRGGBB" / "#RRGGBBAA"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class PropertyReader {
public:
    // `properties` must outlive the reader. Keys in `ignored` are neither read nor reported.
    explicit PropertyReader(const nlohmann::json& properties, std::initializer_list<std::string_view> ignored = {"type"});

    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, Vector2& out);
    bool Read(std::string_view key, Vector3& out);
    bool Read(std::string_view key, Color& out);

    // Whether the key is present (it counts as read).
    bool Has(std::string_view key);
    // Records an error for a value that has the right type but is not acceptable:
    // "property '<key>': expected <expected>".
    void Fail(std::string_view key, std::string_view expected);

    bool Ok() const { return _error.empty(); }
    // True when every value was well formed and every key was read; otherwise false with the
    // first problem in `error`.
    bool Finish(std::string& error);

private:
    const nlohmann::json* Take(std::string_view key);

    const nlohmann::json& _properties;
    std::vector<std::string> _seen;
    std::string _error;
};

}  // namespace engine
