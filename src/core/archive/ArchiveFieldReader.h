#pragma once
// Reads the members of one saved JSON object into a record without throwing. Each getter leaves
// the target untouched when the member is absent (the record's default stands), accepts the
// value when it has the expected JSON type and range, and otherwise records a located error
// ("a.e[2].c: 应为整数") and answers false. A record reader calls the getters for its members in
// declaration order and returns Ok() at the end; the first error is kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Core::Archive {

class ArchiveFieldReader {
public:
    // `path` names the object being read in error messages ("" for the top level).
    ArchiveFieldReader(const nlohmann::ordered_json& object, std::string path, std::string& error);

    bool Int(std::string_view name, int& value);
    bool Long(std::string_view name, std::int64_t& value);
    bool Bool(std::string_view name, bool& value);
    // A string member; null reads as the empty string.
    bool String(std::string_view name, std::string& value);
    // A list that must be present as an array when written; null is an error (the applying code
    // needs a list), absence leaves the list empty.
    bool IntList(std::string_view name, std::vector<int>& value);
    // Lists that the save writes as null for some owners: null and absence read as none.
    bool OptionalIntList(std::string_view name, std::optional<std::vector<int>>& value);
    bool OptionalLongList(std::string_view name, std::optional<std::vector<std::int64_t>>& value);
    // A map with integer keys stored as an object whose member names are the keys in decimal;
    // kept in the stored order.
    bool IntIntMap(std::string_view name, std::vector<std::pair<int, int>>& value);

    // A nested record: `read(json, record, path, error)` is called when the member is an object.
    // Null leaves the record at its default only when `nullAllowed`.
    template <class T, class Read>
    bool Record(std::string_view name, T& value, Read read, bool nullAllowed = false) {
        const nlohmann::ordered_json* member = Find(name);
        if (member == nullptr) return true;
        if (member->is_null() && nullAllowed) return true;
        if (!member->is_object()) return Fail(name, "应为对象");
        return read(*member, value, MemberPath(name), _error);
    }

    // A list of nested records (null is an error, absence leaves the list empty).
    template <class T, class Read>
    bool RecordList(std::string_view name, std::vector<T>& value, Read read) {
        const nlohmann::ordered_json* member = Find(name);
        if (member == nullptr) return true;
        if (!member->is_array()) return Fail(name, "应为数组");
        return ReadRecordArray(*member, MemberPath(name), value, read);
    }

    // Like RecordList for lists that are null for some owners.
    template <class T, class Read>
    bool OptionalRecordList(std::string_view name, std::optional<std::vector<T>>& value, Read read) {
        const nlohmann::ordered_json* member = Find(name);
        if (member == nullptr || member->is_null()) {
            value.reset();
            return true;
        }
        if (!member->is_array()) return Fail(name, "应为数组或null");
        std::vector<T> list;
        if (!ReadRecordArray(*member, MemberPath(name), list, read)) return false;
        value = std::move(list);
        return true;
    }

    bool Ok() const { return _error.empty(); }

private:
    const nlohmann::ordered_json* Find(std::string_view name) const;
    std::string MemberPath(std::string_view name) const;
    bool Fail(std::string_view name, std::string_view what);

    template <class T, class Read>
    bool ReadRecordArray(const nlohmann::ordered_json& array, const std::string& path, std::vector<T>& out, Read read) {
        out.clear();
        out.reserve(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) {
            const std::string itemPath = path + "[" + std::to_string(i) + "]";
            if (!array[i].is_object()) {
                _error = itemPath + ": 应为对象";
                return false;
            }
            T item{};
            if (!read(array[i], item, itemPath, _error)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }

    const nlohmann::ordered_json& _object;
    std::string _path;
    std::string& _error;
};

}  // namespace Core::Archive
