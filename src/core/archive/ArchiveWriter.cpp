#include "core/archive/ArchiveWriter.h"

#include <algorithm>
#include <charconv>

#include "core/archive/ArchiveJson.h"

namespace Core::Archive {
namespace {

// Printable ASCII without the two characters JSON escapes: copied as it is.
bool Plain(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
}

}  // namespace

ArchiveWriter::ArchiveWriter() { _text.resize(kInitialCapacity); }

std::string ArchiveWriter::Take() {
    _text.resize(_length);
    _length = 0;
    _first = true;
    return std::exchange(_text, {});
}

void ArchiveWriter::Grow(std::size_t count) { _text.resize(std::max(2 * _text.size(), _length + count)); }

void ArchiveWriter::SeparateThen(char c) {
    char* out = Room(2);
    if (!_first) *out++ = ',';
    *out++ = c;
    Written(out);
}

void ArchiveWriter::BeginObject() {
    SeparateThen('{');
    _first = true;
}

void ArchiveWriter::EndObject() {
    *Room(1) = '}';
    ++_length;
    _first = false;
}

void ArchiveWriter::BeginArray() {
    SeparateThen('[');
    _first = true;
}

void ArchiveWriter::EndArray() {
    *Room(1) = ']';
    ++_length;
    _first = false;
}

void ArchiveWriter::Key(std::string_view name) {
    if (!Plain(name)) {
        Value(name);
        *Room(1) = ':';
        ++_length;
    } else {
        // The comma, the quoted name and the colon.
        char* out = Room(name.size() + 4);
        if (!_first) *out++ = ',';
        *out++ = '"';
        out = std::copy(name.begin(), name.end(), out);
        *out++ = '"';
        *out++ = ':';
        Written(out);
    }
    // The member's value follows without a comma.
    _first = true;
}

void ArchiveWriter::Value(std::int64_t value) {
    // A comma and at most 20 characters of digits and sign.
    char* out = Room(21);
    if (!_first) *out++ = ',';
    _first = false;
    Written(std::to_chars(out, out + 20, value).ptr);
}

void ArchiveWriter::Value(bool value) {
    const std::string_view text = value ? "true" : "false";
    char* out = Room(text.size() + 1);
    if (!_first) *out++ = ',';
    _first = false;
    Written(std::copy(text.begin(), text.end(), out));
}

void ArchiveWriter::Null() {
    constexpr std::string_view text = "null";
    char* out = Room(text.size() + 1);
    if (!_first) *out++ = ',';
    _first = false;
    Written(std::copy(text.begin(), text.end(), out));
}

void ArchiveWriter::Value(std::string_view value) {
    // Escapes and the replacement of invalid UTF-8 exactly as the store's other records get them.
    const std::string escaped = Plain(value) ? std::string() : ArchiveJson::Dump(nlohmann::ordered_json(std::string(value)));
    const std::string_view text = escaped.empty() ? value : std::string_view(escaped);
    const bool quote = escaped.empty();
    char* out = Room(text.size() + 3);
    if (!_first) *out++ = ',';
    _first = false;
    if (quote) *out++ = '"';
    out = std::copy(text.begin(), text.end(), out);
    if (quote) *out++ = '"';
    Written(out);
}

}  // namespace Core::Archive
