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
// Member names are string literals, checked when the program is compiled, or numbers.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Core::Archive {

// A member name that JSON needs no escapes for (printable ASCII without '"' and '\\'), at most
// kMaxSize long and known when the program is compiled: a literal that is not one does not
// compile. It is kept quoted and followed by its colon, ready to be copied in one move.
class MemberName {
public:
    static constexpr std::size_t kMaxSize = 13;

    template <std::size_t N>
    consteval MemberName(const char (&name)[N]) {
        if (N - 1 > kMaxSize) throw "a member name is at most kMaxSize long";
        _written[0] = '"';
        for (std::size_t i = 0; i + 1 < N; ++i) {
            const char c = name[i];
            if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') throw "a member name needs no JSON escapes";
            _written[1 + i] = c;
        }
        _written[N] = '"';
        _written[N + 1] = ':';
        _size = N + 2;
    }
    // "name": and unused bytes after it.
    const char* Written() const { return _written; }
    std::size_t Size() const { return _size; }

private:
    char _written[kMaxSize + 3] = {};
    std::size_t _size = 0;
};

class ArchiveWriter {
public:
    ArchiveWriter();

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The member name of the value written next.
    void Key(const MemberName& name) {
        // The comma, then the quoted name and its colon in one fixed-size copy.
        constexpr std::size_t kWritten = MemberName::kMaxSize + 3;
        char* out = Room(kWritten + 1);
        if (!_first) *out++ = ',';
        std::memcpy(out, name.Written(), kWritten);
        Written(out + name.Size());
        // The member's value follows without a comma.
        _first = true;
    }
    // A number as the member name ("12"), for objects keyed by ids.
    void NumberKey(std::int64_t name);

    void Value(int value) { Value(static_cast<std::int64_t>(value)); }
    void Value(std::int64_t value) {
        // A comma and at most 20 characters of digits and sign.
        char* out = Room(21);
        if (!_first) *out++ = ',';
        _first = false;
        // Most numbers of a save are single digits.
        if (value >= 0 && value <= 9) *out++ = static_cast<char>('0' + value);
        else out = Digits(out, value);
        Written(out);
    }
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
    void Field(const MemberName& name, const T& value) {
        Key(name);
        Value(value);
    }

    // The text written so far; the writer starts over empty.
    std::string Take();

    // The whole text of one record.
    template <class Record>
    static std::string TextOf(const Record& record) {
        // A save every role round: the buffer is kept from one to the next.
        thread_local ArchiveWriter out;
        out.Value(record);
        return out.Take();
    }

private:
    // Room for `count` more characters at the end of the text, where the next ones go.
    char* Room(std::size_t count) {
        if (_capacity - _length < count) Grow(count);
        return _text.get() + _length;
    }
    void Grow(std::size_t count);
    void Written(const char* end) { _length = static_cast<std::size_t>(end - _text.get()); }
    // A comma before every value or member but the first of its container, then `c`, which
    // opens a container.
    void Open(char c) {
        char* out = Room(2);
        if (!_first) *out++ = ',';
        *out++ = c;
        Written(out);
        _first = true;
    }
    void Close(char c) {
        *Room(1) = c;
        ++_length;
        _first = false;
    }
    // The digits and sign of `value` at `out`; the end of them.
    static char* Digits(char* out, std::int64_t value);
    // A value's text as it is, after a comma where one is due.
    void Raw(std::string_view text);

    // A mid-battle save is 4 to 20 kilobytes: it fits without growing.
    static constexpr std::size_t kInitialCapacity = 32768;

    // Left uninitialised ahead of what is written: only the first _length characters are the text.
    std::unique_ptr<char[]> _text;
    std::size_t _capacity = 0;
    std::size_t _length = 0;
    bool _first = true;
};

}  // namespace Core::Archive
