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
    } else {
        if (!_first) _text += ',';
        _text += '"';
        _text.append(name);
        _text += '"';
    }
    _text += ':';
    // The member's value follows without a comma.
    _first = true;
}

void ArchiveWriter::Value(std::int64_t value) {
    Separate();
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    _text.append(digits, end.ptr);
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
