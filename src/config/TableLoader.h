#pragma once
// Reads configuration tables from their JSON form: one list of row objects whose member names
// are the record's field names (enumerations as integers, lists as arrays, 2-D vectors as [x, y]).
//
// Every field of every row is checked against the record's Schema():
//   int      an integral number that fits 32 bits (2.0 is refused: a float where an int belongs
//            is a data fault, not something to round)
//   float    any number
//   bool     true / false (0 and 1 are refused)
//   string   a JSON string
//   Conf_X_Enum  an integer that is the value of a member of that enumeration
//   list     an array whose every element has the element type
//   2-D vector   an array of exactly two numbers
// A missing field and a member the schema does not know are faults too. Each fault is a located
// ContentError ("Conf_Rune.json row 12 (id 1203) field m_effect: expected list of int, got
// string"); all faults of a file are collected, and a table with any fault is not built.
//
// Stateless; used by TablestoreSingle while the game runs and by the content checker.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfSchema.h"
#include "config/ContentError.h"
#include "engine/core/Math.h"

namespace ConfigData {

template <class Table>
struct TableLoadResult {
    // Null when the file had any fault.
    std::unique_ptr<Table> table;
    std::vector<ContentError> errors;

    bool ok() const { return table != nullptr; }
};

class TableLoader {
public:
    // Builds the table from a parsed document; fileName ("Conf_Rune.json") locates the errors.
    template <class Table>
    static TableLoadResult<Table> FromJson(const nlohmann::json& document, std::string_view fileName);

    // Parses JSON text, then FromJson. Text that is not JSON gives one error naming line and column.
    template <class Table>
    static TableLoadResult<Table> FromText(std::string_view text, std::string_view fileName);

    // "Conf_Rune.json" for Conf_Rune.
    template <class Table>
    static std::string FileName() {
        return std::string(Table::TableName) + ".json";
    }

    // Parses JSON without exceptions; on failure returns nullopt and sets `error`
    // ("parse error at line 3, column 7: syntax error while parsing …").
    static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

    // Writes a failed load to the error log, one located entry per fault (the first few of them).
    static void LogLoadErrors(const std::vector<ContentError>& errors);

    // Value readers: fill `out` from `value`, or leave it and say what is wrong
    // ("expected int, got string"). Used for every field type a schema can hold.
    static std::optional<std::string> ReadValue(const nlohmann::json& value, int& out);
    static std::optional<std::string> ReadValue(const nlohmann::json& value, float& out);
    static std::optional<std::string> ReadValue(const nlohmann::json& value, bool& out);
    static std::optional<std::string> ReadValue(const nlohmann::json& value, std::string& out);
    static std::optional<std::string> ReadValue(const nlohmann::json& value, engine::Vector2& out);
    template <ConfEnum E>
    static std::optional<std::string> ReadValue(const nlohmann::json& value, E& out);
    template <class T>
    static std::optional<std::string> ReadValue(const nlohmann::json& value, std::vector<T>& out);

    // A field type as error messages name it: "int", "list of int", "Conf_RuneType_Enum", …
    template <class T>
    static std::string TypeName();

    // A JSON value as error messages name it: "string", "list", "object", "null", "int 7",
    // "float 2.5", "bool true".
    static std::string Describe(const nlohmann::json& value);

private:
    struct RowPlace {
        std::string_view file;
        int row = 0;
        std::optional<int> id;

        ContentError Error(std::string_view field, std::string message) const {
            return ContentError{std::string(file), row, id, std::string(field), std::move(message)};
        }
    };

    template <class T>
    struct IsVector : std::false_type {};
    template <class T>
    struct IsVector<std::vector<T>> : std::true_type {};

    template <class Record>
    static Record ReadRow(const nlohmann::json& row, const RowPlace& place, std::vector<ContentError>& errors);

    template <class Record, class T>
    static void ReadField(const nlohmann::json& row, const ConfField<Record, T>& field, Record& record,
                          const RowPlace& place, std::vector<ContentError>& errors);

    template <class Record>
    static bool SchemaHasField(const std::string& name);
};

// ---- templates ----

template <class Table>
TableLoadResult<Table> TableLoader::FromJson(const nlohmann::json& document, std::string_view fileName) {
    using Record = typename Table::Struct;
    TableLoadResult<Table> result;
    if (!document.is_array()) {
        result.errors.push_back(ContentError{std::string(fileName), 0, std::nullopt, "",
                                             "expected a list of rows, got " + Describe(document)});
        return result;
    }
    std::vector<Record> rows;
    rows.reserve(document.size());
    int rowNumber = 0;
    for (const nlohmann::json& row : document) {
        ++rowNumber;
        RowPlace place{fileName, rowNumber, std::nullopt};
        if (!row.is_object()) {
            result.errors.push_back(place.Error("", "expected a row object, got " + Describe(row)));
            continue;
        }
        const auto idMember = row.find("m_id");
        int id = 0;
        if (idMember != row.end() && !ReadValue(*idMember, id)) place.id = id;
        rows.push_back(ReadRow<Record>(row, place, result.errors));
    }
    if (result.errors.empty()) result.table = std::make_unique<Table>(std::move(rows));
    return result;
}

template <class Table>
TableLoadResult<Table> TableLoader::FromText(std::string_view text, std::string_view fileName) {
    std::string error;
    std::optional<nlohmann::json> document = ParseJson(text, error);
    if (!document) {
        TableLoadResult<Table> result;
        result.errors.push_back(ContentError{std::string(fileName), 0, std::nullopt, "", "not valid JSON: " + error});
        return result;
    }
    return FromJson<Table>(*document, fileName);
}

template <ConfEnum E>
std::optional<std::string> TableLoader::ReadValue(const nlohmann::json& value, E& out) {
    if (!value.is_number_integer()) return "expected " + TypeName<E>() + ", got " + Describe(value);
    // Values beyond the signed range cannot be members; reading them as signed would wrap.
    const bool member = value.is_number_unsigned() ? value.get<unsigned long long>() <= 0x7fffffffULL &&
                                                         IsEnumMember<E>(value.get<long long>())
                                                   : IsEnumMember<E>(value.get<long long>());
    if (!member) return "expected " + TypeName<E>() + ", got " + value.dump() + " (not a member)";
    out = static_cast<E>(value.get<int>());
    return std::nullopt;
}

template <class T>
std::optional<std::string> TableLoader::ReadValue(const nlohmann::json& value, std::vector<T>& out) {
    if (!value.is_array()) return "expected " + TypeName<std::vector<T>>() + ", got " + Describe(value);
    std::vector<T> elements;
    elements.reserve(value.size());
    std::size_t index = 0;
    for (const nlohmann::json& item : value) {
        T element{};
        if (auto problem = ReadValue(item, element)) {
            return "expected " + TypeName<std::vector<T>>() + "; element " + std::to_string(index) + ": " + *problem;
        }
        elements.push_back(std::move(element));
        ++index;
    }
    out = std::move(elements);
    return std::nullopt;
}

template <class T>
std::string TableLoader::TypeName() {
    if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        return "2-D vector [x, y]";
    } else if constexpr (ConfEnum<T>) {
        return std::string(EnumTypeName<T>());
    } else {
        static_assert(IsVector<T>::value, "no reader for this field type");
        return "list of " + TypeName<typename T::value_type>();
    }
}

template <class Record>
Record TableLoader::ReadRow(const nlohmann::json& row, const RowPlace& place, std::vector<ContentError>& errors) {
    Record record;
    std::apply([&](const auto&... field) { (ReadField(row, field, record, place, errors), ...); }, Record::Schema());
    for (auto member = row.begin(); member != row.end(); ++member) {
        if (!SchemaHasField<Record>(member.key())) errors.push_back(place.Error(member.key(), "unknown field"));
    }
    return record;
}

template <class Record, class T>
void TableLoader::ReadField(const nlohmann::json& row, const ConfField<Record, T>& field, Record& record,
                            const RowPlace& place, std::vector<ContentError>& errors) {
    const auto found = row.find(std::string(field.name));
    if (found == row.end()) {
        errors.push_back(place.Error(field.name, "missing field (expected " + TypeName<T>() + ")"));
        return;
    }
    if (auto problem = ReadValue(*found, record.*(field.member))) errors.push_back(place.Error(field.name, *problem));
}

template <class Record>
bool TableLoader::SchemaHasField(const std::string& name) {
    return std::apply([&](const auto&... field) { return ((field.name == name) || ...); }, Record::Schema());
}

}  // namespace ConfigData
