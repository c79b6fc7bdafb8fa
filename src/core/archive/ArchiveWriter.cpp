#include "core/archive/ArchiveWriter.h"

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

ArchiveWriter::ArchiveWriter() { _text.reserve(kInitialCapacity); }

void ArchiveWriter::Separate() {
    if (!_first) _text += ',';
    _first = false;
}

void ArchiveWriter::BeginObject() {
    Separate();
    _text += '{';
    _first = true;
}

void ArchiveWriter::EndObject() {
    _text += '}';
    _first = false;
}

void ArchiveWriter::BeginArray() {
    Separate();
    _text += '[';
    _first = true;
}

void ArchiveWriter::EndArray() {
    _text += ']';
    _first = false;
}

void ArchiveWriter::Key(std::string_view name) {
    if (!Plain(name)) {
        Value(name);
        _text += ':';
    } else {
        // Member names are short: the comma, the quoted name and the colon in one append.
        char buffer[kShortKey + 4];
        if (name.size() <= kShortKey) {
            std::size_t length = 0;
            if (!_first) buffer[length++] = ',';
            buffer[length++] = '"';
            for (const char c : name) buffer[length++] = c;
            buffer[length++] = '"';
            buffer[length++] = ':';
            _text.append(buffer, length);
        } else {
            if (!_first) _text += ',';
            _text += '"';
            _text.append(name);
            _text += "\":";
        }
    }
    // The member's value follows without a comma.
    _first = true;
}

void ArchiveWriter::Value(std::int64_t value) {
    // The comma and the digits in one append.
    char buffer[24];
    char* start = buffer;
    if (!_first) *start++ = ',';
    _first = false;
    const std::to_chars_result end = std::to_chars(start, buffer + sizeof buffer, value);
    _text.append(buffer, end.ptr);
}

void ArchiveWriter::Value(bool value) {
    Separate();
    _text += value ? "true" : "false";
}

void ArchiveWriter::Null() {
    Separate();
    _text += "null";
}

void ArchiveWriter::Value(std::string_view value) {
    Separate();
    if (Plain(value)) {
        _text += '"';
        _text += value;
        _text += '"';
        return;
    }
    // Escapes and the replacement of invalid UTF-8 exactly as the store's other records get them.
    _text += ArchiveJson::Dump(nlohmann::ordered_json(std::string(value)));
}

}  // namespace Core::Archive
