#include "core/archive/ArchiveWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/archive/ArchiveJson.h"

namespace Core::Archive {
namespace {

// Eight bytes at a time: whether any of them is a control character, not ASCII, '"' or '\\'.
// Each test is exact for the word as a whole (bytes past the first hit may be flagged wrongly).
bool NeedsEscaping(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHigh = 0x8080808080808080;
    const auto below = [](std::uint64_t w, std::uint64_t n) { return (w - n * kOnes) & ~w & kHigh; };
    return ((word & kHigh) | below(word, 0x20) | below(word ^ ('"' * kOnes), 1) | below(word ^ ('\\' * kOnes), 1)) != 0;
}

// Printable ASCII without the two characters JSON escapes: copied as it is.
bool Plain(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (NeedsEscaping(word)) return false;
    }
    // The rest, in a word filled up with a plain letter.
    std::uint64_t rest = 0x4141414141414141;
    if (i < text.size()) std::memcpy(&rest, text.data() + i, text.size() - i);
    return !NeedsEscaping(rest);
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
