#pragma once
// JsonReader: reads the fields of an animation asset (clip or controller) and records the first
// problem as one located message: "<source>: <field>: <what is wrong>", the field written as a
// path ("curves[0].keys[2].time"). Every read returns false once an error is recorded, so a
// loader can chain reads and check Ok() once. Internal to the anim module.

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::detail {

class JsonReader {
public:
    explicit JsonReader(std::string_view source) : _source(source) {}

    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    const std::string& Source() const { return _source; }

    // Records `message` for `field` (only the first error is kept); returns false.
    bool Fail(std::string_view field, std::string_view message);
    // Records a message that is already complete (from a nested loader); returns false.
    bool FailWith(std::string message);

    // `value` must be an object whose keys are all in `allowed`.
    bool Object(const nlohmann::json& value, std::string_view field, std::initializer_list<std::string_view> allowed);

    // Optional members keep `out` unchanged when absent; required ones fail when absent.
    bool Number(const nlohmann::json& object, std::string_view prefix, const char* key, float& out, bool required);
    bool Integer(const nlohmann::json& object, std::string_view prefix, const char* key, int& out, bool required);
    bool Bool(const nlohmann::json& object, std::string_view prefix, const char* key, bool& out, bool required);
    bool String(const nlohmann::json& object, std::string_view prefix, const char* key, std::string& out,
                bool required);
    // The array member, or null (absent and optional, or an error recorded).
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view prefix, const char* key, bool required);

    // "prefix.key" (or "key" at the top level) and "prefix[index]".
    static std::string Field(std::string_view prefix, std::string_view key);
    static std::string Element(std::string_view prefix, std::size_t index);

private:
    // The member `key` of `object`, or null; fails when it is required and missing.
    const nlohmann::json* Member(const nlohmann::json& object, std::string_view prefix, const char* key, bool required);

    std::string _source;
    std::string _error;
};

}  // namespace engine::detail
