/*
 * Turns single JSON values into typed C++ values and puts faults into words. Each ReadValue
 * overload here checks type and range before it assigns, so a refused value leaves `out` as it
 * was; nullopt means success and a string is the complaint. The templates in the header pick the
 * overload by field type and add file, row and field to the complaint.
 */
#include "config/TableLoader.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/assets/JsonText.h"
#include "framework/common/Logger.h"

namespace ConfigData {
namespace {

constexpr std::size_t MaxLoggedErrors = 10;

}  // namespace

std::optional<nlohmann::json> TableLoader::ParseJson(std::string_view text, std::string& error) {
    engine::JsonParseFailure failure;
    std::optional<nlohmann::json> document = engine::ParseJsonText(text, failure);
    if (!document) error = failure.message;
    return document;
}

void TableLoader::LogLoadErrors(const std::vector<ContentError>& errors) {
    // Caps the output: 13 errors give ten entries and one closing line that counts the other 3.
    for (std::size_t i = 0; i < errors.size() && i < MaxLoggedErrors; ++i) {
        Logger::Error("配置表加载失败: " + errors[i].ToString());
    }
    if (errors.size() > MaxLoggedErrors) {
        Logger::ErrorFormat("配置表加载失败: {0} 另有 {1} 个错误未列出", errors.front().file,
                            errors.size() - MaxLoggedErrors);
    }
}

std::string TableLoader::Describe(const nlohmann::json& value) {
    // Only booleans and numbers show their value; strings, lists and objects are named by type
    // alone, so a large value cannot flood the message.
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "bool " + value.dump();
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "int " + value.dump();
        case nlohmann::json::value_t::number_float: return "float " + value.dump();
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::array: return "list";
        case nlohmann::json::value_t::object: return "object";
        case nlohmann::json::value_t::binary:
        case nlohmann::json::value_t::discarded: break;
    }
    return "an invalid value";
}

std::optional<std::string> TableLoader::ReadValue(const nlohmann::json& value, int& out) {
    if (!value.is_number_integer()) return "expected int, got " + Describe(value);
    // Compares in the value's own signedness. Read as signed, 18446744073709551615 would wrap to
    // -1 and seem to fit; compared unsigned against 2147483647 it is refused.
    const bool fits = value.is_number_unsigned()
                          ? value.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                          : value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX;
    if (!fits) return "expected int, got " + value.dump() + " (outside the 32-bit range)";
    out = value.get<int>();
    return std::nullopt;
}

std::optional<std::string> TableLoader::ReadValue(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return "expected float, got " + Describe(value);
    const double number = value.get<double>();
    // The range test must come before the cast below, because converting a double beyond the float
    // range is undefined behaviour.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
        return "expected float, got " + value.dump() + " (outside the float range)";
    }
    out = static_cast<float>(number);
    return std::nullopt;
}

std::optional<std::string> TableLoader::ReadValue(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) return "expected bool, got " + Describe(value);
    out = value.get<bool>();
    return std::nullopt;
}

std::optional<std::string> TableLoader::ReadValue(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) return "expected string, got " + Describe(value);
    out = value.get<std::string>();
    return std::nullopt;
}

std::optional<std::string> TableLoader::ReadValue(const nlohmann::json& value, engine::Vector2& out) {
    const std::string expected = "expected " + TypeName<engine::Vector2>();
    if (!value.is_array()) return expected + ", got " + Describe(value);
    if (value.size() != 2) {
        return expected + ", got a list of " + std::to_string(value.size()) +
               (value.size() == 1 ? " value" : " values");
    }
    // Both numbers are read into a local pair, so a bad second element cannot leave `out` half
    // changed. [1, "a"] yields "expected 2-D vector [x, y]; element 1: expected float, got
    // string".
    float xy[2] = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        if (auto problem = ReadValue(value[i], xy[i])) {
            return expected + "; element " + std::to_string(i) + ": " + *problem;
        }
    }
    out = engine::Vector2(xy[0], xy[1]);
    return std::nullopt;
}

}  // namespace ConfigData
