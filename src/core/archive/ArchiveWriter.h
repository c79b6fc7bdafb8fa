#pragma once
// ArchiveWriter: writes a save record's text straight into one string, without building a JSON
// tree first. The text is exactly what ArchiveJson::Dump makes of the same members (compact, in
// the order written, nulls written out, UTF-8 kept, invalid UTF-8 replaced), so saves stay
// byte-compatible with every reader of the store.
//
//     ArchiveWriter out;
//     out.BeginObject();
//     out.Field("a", _uid);          // ints, int64s, bools, strings, nested records (their
//     out.Field("h", _effects);      // Write(ArchiveWriter&)), lists and optionals (null) of them
//     out.EndObject();
//     std::string text = out.Take();
//
// Objects and arrays must be closed in the order they were opened; the writer does not check.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Core::Archive {

class ArchiveWriter {
public:
    ArchiveWriter();

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The member name of the value written next.
    void Key(std::string_view name);

    void Value(int value) { Value(static_cast<std::int64_t>(value)); }
    void Value(std::int64_t value);
    void Value(bool value);
    void Value(std::string_view value);
    void Value(const std::string& value) { Value(std::string_view(value)); }
    void Null();
    template <class Record>
        requires requires(const Record& record, ArchiveWriter& out) { record.Write(out); }
    void Value(const Record& record) {
        record.Write(*this);
    }
    template <class T>
    void Value(const std::vector<T>& values) {
        BeginArray();
        for (const T& value : values) Value(value);
        EndArray();
    }
    template <class T>
    void Value(const std::optional<T>& value) {
        if (value) Value(*value);
        else Null();
    }

    template <class T>
    void Field(std::string_view name, const T& value) {
        Key(name);
        Value(value);
    }

    // The text written so far; the writer starts over empty.
    std::string Take();

    // The whole text of one record.
    template <class Record>
    static std::string TextOf(const Record& record) {
        ArchiveWriter out;
        out.Value(record);
        return out.Take();
    }

private:
    // Room for `count` more characters at the end of the text, where the next ones go.
    char* Room(std::size_t count) {
        if (_text.size() - _length < count) Grow(count);
        return _text.data() + _length;
    }
    void Grow(std::size_t count);
    void Written(const char* end) { _length = static_cast<std::size_t>(end - _text.data()); }
    // A comma before every value or member but the first of its container, then `c`.
    void SeparateThen(char c);

    // A mid-battle save is a few kilobytes.
    static constexpr std::size_t kInitialCapacity = 8192;

    // Sized ahead of what is written: only the first _length characters are the text.
    std::string _text;
    std::size_t _length = 0;
    bool _first = true;
};

}  // namespace Core::Archive
