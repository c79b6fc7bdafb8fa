#include "core/archive/ArchiveWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "core/archive/ArchiveJson.h"

namespace Core::Archive {
namespace {

// Printable ASCII without the two characters JSON escapes: copied as it is. Every byte is looked
// at, without an early exit, so that the loop runs on whole vectors of bytes.
bool Plain(std::string_view text) {
    bool escaped = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        escaped |= (byte < 0x20) | (byte >= 0x80) | (c == '"') | (c == '\\');
    }
    return !escaped;
}

}  // namespace

ArchiveWriter::ArchiveWriter()
    : _text(std::make_unique_for_overwrite<char[]>(kInitialCapacity)), _capacity(kInitialCapacity) {}

std::string ArchiveWriter::Take() {
    std::string text(_text.get(), _length);
    _length = 0;
    _first = true;
    return text;
}

void ArchiveWriter::Grow(std::size_t count) {
    const std::size_t capacity = std::max(2 * _capacity, _length + count);
    std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(grown.get(), _text.get(), _length);
    _text = std::move(grown);
    _capacity = capacity;
}

void ArchiveWriter::NumberKey(std::int64_t name) {
    // A comma, the quotes, the colon and at most 20 characters of digits and sign.
    char* out = Room(24);
    if (!_first) *out++ = ',';
    *out++ = '"';
    out = std::to_chars(out, out + 20, name).ptr;
    *out++ = '"';
    *out++ = ':';
    Written(out);
    _first = true;
}

char* ArchiveWriter::Digits(char* out, std::int64_t value) { return std::to_chars(out, out + 20, value).ptr; }

void ArchiveWriter::Value(bool value) { Raw(value ? "true" : "false"); }

void ArchiveWriter::Null() { Raw("null"); }

void ArchiveWriter::Value(std::string_view value) {
    if (!Plain(value)) {
        // Escapes and the replacement of invalid UTF-8 exactly as the store's other records get them.
        Raw(ArchiveJson::Dump(nlohmann::ordered_json(std::string(value))));
        return;
    }
    char* out = Room(value.size() + 3);
    if (!_first) *out++ = ',';
    _first = false;
    *out++ = '"';
    out = std::copy(value.begin(), value.end(), out);
    *out++ = '"';
    Written(out);
}

void ArchiveWriter::Raw(std::string_view text) {
    char* out = Room(text.size() + 1);
    if (!_first) *out++ = ',';
    _first = false;
    Written(std::copy(text.begin(), text.end(), out));
}

}  // namespace Core::Archive
