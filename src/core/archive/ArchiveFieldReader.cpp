/*
 * Checks and copies the members of one JSON object. Each getter looks its member up with Find,
 * tests type and range, and then either assigns or goes through Fail, which records the place and
 * returns false. True therefore means "no fault", not "member found". The error string belongs to
 * the caller and is shared with nested readers, so a fault deep inside also makes the outer Ok()
 * false.
 */
#include "core/archive/ArchiveFieldReader.h"

#include <charconv>
#include <limits>

namespace Core::Archive {

namespace {

bool ReadInt64(const nlohmann::ordered_json& value, std::int64_t& out) {
    // Unsigned must be tested first, because is_number_integer() is also true for unsigned values;
    // 9223372036854775808 would otherwise wrap to a negative number.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(number);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        return true;
    }
    return false;
}

bool ReadInt32(const nlohmann::ordered_json& value, int& out) {
    std::int64_t wide = 0;
    if (!ReadInt64(value, wide)) return false;
    // Reading wide first makes the range visible: 2147483648 is refused here rather than truncated
    // by the cast.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(wide);
    return true;
}

}  // namespace

// The object and the error string are held by reference and must outlive the reader. The error
// must be empty on entry, since Ok() tests nothing else.
ArchiveFieldReader::ArchiveFieldReader(const nlohmann::ordered_json& object, std::string path, std::string& error)
    : _object(object), _path(std::move(path)), _error(error) {}

// Null means the member is absent; a member stored as JSON null still gives a valid pointer. The
// pointer refers into the object being read.
const nlohmann::ordered_json* ArchiveFieldReader::Find(std::string_view name) const {
    const auto it = _object.find(name);
    return it == _object.end() ? nullptr : &*it;
}

std::string ArchiveFieldReader::MemberPath(std::string_view name) const {
    // Path "e" and name "a" give "e.a"; at the top level the name stands alone, without a leading
    // dot.
    return _path.empty() ? std::string(name) : _path + "." + std::string(name);
}

bool ArchiveFieldReader::Fail(std::string_view name, std::string_view what) {
    // Keeps an earlier message, so the first fault is the one reported. Returning false lets
    // getters end with `return Fail(...)`.
    if (_error.empty()) _error = MemberPath(name) + ": " + std::string(what);
    return false;
}

bool ArchiveFieldReader::Int(std::string_view name, int& value) {
    const nlohmann::ordered_json* member = Find(name);
    if (member == nullptr) return true;
    if (!ReadInt32(*member, value)) return Fail(name, "应为32位整数");
    return true;
}

bool ArchiveFieldReader::Long(std::string_view name, std::int64_t& value) {
    const nlohmann::ordered_json* member = Find(name);
    if (member == nullptr) return true;
    if (!ReadInt64(*member, value)) return Fail(name, "应为64位整数");
    return true;
}

bool ArchiveFieldReader::Bool(std::string_view name, bool& value) {
    const nlohmann::ordered_json* member = Find(name);
    if (member == nullptr) return true;
    if (!member->is_boolean()) return Fail(name, "应为布尔值");
    value = member->get<bool>();
    return true;
}

bool ArchiveFieldReader::String(std::string_view name, std::string& value) {
    const nlohmann::ordered_json* member = Find(name);
    if (member == nullptr) return true;
    // Null overwrites the record's default with an empty string, whereas an absent member keeps
    // the default.
    if (member->is_null()) {
        value.clear();
        return true;
    }
    if (!member->is_string()) return Fail(name, "应为字符串");
    value = member->get<std::string>();
    return true;
}

bool ArchiveFieldReader::IntList(std::string_view name, std::vector<int>& value) {
    const nlohmann::ordered_json* member = Find(name);
    if (member == nullptr) return true;
    if (!member->is_array()) return Fail(name, "应为整数数组");
    // Filled aside and moved in at the end, so a bad later element, as in [1, 2, "x"], leaves the
    // target unchanged.
    std::vector<int> list;
    list.reserve(member->size());
    for (const auto& item : *member) {
        int number = 0;
        if (!ReadInt32(item, number)) return Fail(name, "数组元素应为32位整数");
        list.push_back(number);
    }
    value = std::move(list);
    return true;
}

bool ArchiveFieldReader::OptionalIntList(std::string_view name, std::optional<std::vector<int>>& value) {
    const nlohmann::ordered_json* member = Find(name);
    // Absence clears the target here, even if the record had a default list. An empty array is
    // different: it gives a present list with no elements.
    if (member == nullptr || member->is_null()) {
        value.reset();
        return true;
    }
    std::vector<int> list;
    // Null is already handled, so IntList does the remaining checks and records any error itself.
    if (!IntList(name, list)) return false;
    value = std::move(list);
    return true;
}

bool ArchiveFieldReader::OptionalLongList(std::string_view name, std::optional<std::vector<std::int64_t>>& value) {
    const nlohmann::ordered_json* member = Find(name);
    if (member == nullptr || member->is_null()) {
        value.reset();
        return true;
    }
    if (!member->is_array()) return Fail(name, "应为整数数组或null");
    std::vector<std::int64_t> list;
    list.reserve(member->size());
    for (const auto& item : *member) {
        std::int64_t number = 0;
        if (!ReadInt64(item, number)) return Fail(name, "数组元素应为64位整数");
        list.push_back(number);
    }
    value = std::move(list);
    return true;
}

bool ArchiveFieldReader::IntIntMap(std::string_view name, std::vector<std::pair<int, int>>& value) {
    const nlohmann::ordered_json* member = Find(name);
    if (member == nullptr) return true;
    if (!member->is_object()) return Fail(name, "应为以整数为键的对象");
    std::vector<std::pair<int, int>> map;
    map.reserve(member->size());
    for (const auto& [key, item] : member->items()) {
        // The key must be a decimal int exactly as the writer produces it.
        int number = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
        // Each test catches a different key: "99999999999" overflows and sets ec, "12x" stops
        // before the end, and "07" parses to 7 but does not print back the same. The last test
        // also means two different key texts cannot yield the same number.
        if (key.empty() || ec != std::errc() || end != key.data() + key.size() || std::to_string(number) != key) {
            return Fail(name, "键应为十进制整数: " + key);
        }
        int mapped = 0;
        if (!ReadInt32(item, mapped)) return Fail(name, "值应为32位整数");
        // Pairs are appended in the object's iteration order, which ordered_json keeps as
        // insertion order; a sorted map would lose it.
        map.emplace_back(number, mapped);
    }
    value = std::move(map);
    return true;
}

}  // namespace Core::Archive
