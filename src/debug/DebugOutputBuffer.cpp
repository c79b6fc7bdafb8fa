/*
 * Keeps lines as runs of equal neighbours together with the text length of both display modes, so
 * an overlong text is detected without building it. Output appends first, measures, then drops old
 * lines; the dropped ones wait in _shownBefore, and BuildText puts them in front of the kept runs
 * so the text still matches the state that was measured. The lengths must change in step with the
 * runs, which is why Append and DropOldest adjust them around each change of a count. Changes
 * raise the revision, which tells the pane to fetch the text again.
 */
#include "debug/DebugOutputBuffer.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Utf8.h"
#include "framework/common/TextFormat.h"

namespace Orvel {
namespace {

constexpr std::string_view kLinePrefix = "->";
constexpr std::string_view kLineEnd = "\n";
constexpr std::string_view kRunOpen = "<b>(";
constexpr std::string_view kRunClose = "x)</b> ";

// Counts decimal digits for a non-negative value: 0 to 9 give 1, and 12 is divided once and gives
// 2.
long long Digits(int value) {
    long long digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// UTF-16 units of well-formed UTF-8, by bytes: one per code point, two for a four-byte one.
long long Utf16Units(std::string_view text) {
    long long units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) add nothing, so a character counts once, at its lead byte.
        units += (byte & 0xC0) != 0x80;
        // A lead byte from 0xF0 up starts a four-byte character, which is a surrogate pair in
        // UTF-16 and needs the second unit.
        units += byte >= 0xF0;
    }
    return units;
}

// Appends one entry of the text: `count` equal lines.
void AppendEntry(std::string& text, std::string_view line, int count, bool collapse) {
    if (collapse) {
        text.append(kLinePrefix);
        // Three equal lines "a" become "-><b>(3x)</b> a"; a single one stays "->a".
        if (count > 1) text.append(kRunOpen).append(TextFormat::ToText(count)).append(kRunClose);
        text.append(line).append(kLineEnd);
        return;
    }
    for (int i = 0; i < count; ++i) text.append(kLinePrefix).append(line).append(kLineEnd);
}

// The end of `text` holding at most `units` UTF-16 units, cut at a code point boundary.
std::string LastUnits(const std::string& text, long long units) {
    std::size_t start = text.size();
    long long taken = 0;
    while (start > 0) {
        std::size_t lead = start - 1;
        while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) --lead;
        char32_t codepoint = 0;
        engine::Utf8::DecodeAt(text, lead, codepoint);
        const int size = engine::Utf8::Utf16Units(codepoint);
        // A surrogate pair that would pass the limit by one unit is left out whole, so the result
        // can be one unit shorter than allowed.
        if (taken + size > units) break;
        taken += size;
        start = lead;
    }
    return text.substr(start);
}

}  // namespace

DebugOutputBuffer::DebugOutputBuffer(int lines) : _maxLines(std::max(1, lines)) {}

long long DebugOutputBuffer::FullLength(const Run& run) {
    // The prefix and line end are ASCII, so their byte sizes equal their UTF-16 units. Four lines
    // "abc" give 4 * (2 + 3 + 1) = 24.
    return run.count * static_cast<long long>(kLinePrefix.size() + run.units + kLineEnd.size());
}

long long DebugOutputBuffer::CollapsedLength(const Run& run) {
    // Must match what AppendEntry writes. For "abc" repeated 12 times the marker takes 4 + 2 + 7 =
    // 13 units and the entry 2 + 13 + 3 + 1 = 19.
    const long long count = run.count > 1 ? kRunOpen.size() + Digits(run.count) + kRunClose.size() : 0;
    return static_cast<long long>(kLinePrefix.size()) + count + run.units + static_cast<long long>(kLineEnd.size());
}

void DebugOutputBuffer::Output(std::string line) {
    // The previous call's dropped lines leave the text here, even when the new line is empty and
    // nothing is appended.
    _shownBefore.clear();
    if (!line.empty()) Append(std::move(line));
    // Measured before the drops, because the text to show still contains the lines dropped below.
    _cut = TextLength() > kMaxTextLength;
    if (_cut && _lineCount > 0) DropOldest();
    // One drop is enough: a call adds at most one line and SetMaxLines has already enforced the
    // limit.
    if (_lineCount > _maxLines) DropOldest();
    ++_revision;
}

void DebugOutputBuffer::Clear() {
    _runs.clear();
    _lineCount = 0;
    _fullLength = 0;
    _collapsedLength = 0;
    _shownBefore.clear();
    _cut = false;
    ++_revision;
}

void DebugOutputBuffer::SetMaxLines(int lines) {
    _maxLines = std::max(1, lines);
    while (_lineCount > _maxLines) DropOldest();
    // Lines dropped by a lower limit disappear from the text at once. _cut may stay set, which
    // does no harm since LastUnits returns a short text whole.
    _shownBefore.clear();
    ++_revision;
}

void DebugOutputBuffer::SetCollapse(bool collapse) {
    _collapse = collapse;
    _shownBefore.clear();
    // Switching to full display can make the same lines exceed the limit, so the cut is decided
    // again; no line is dropped for it.
    _cut = TextLength() > kMaxTextLength;
    ++_revision;
}

std::vector<std::string> DebugOutputBuffer::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(_lineCount);
    for (const Run& run : _runs) lines.insert(lines.end(), run.count, run.line);
    return lines;
}

std::string DebugOutputBuffer::BuildText() const {
    std::string text;
    text.reserve(static_cast<std::size_t>(TextLength()) + 64);
    // Equal lines from the dropped ones and the kept ones form one run.
    std::string_view pending;
    int pendingCount = 0;
    auto add = [&](std::string_view line, int count) {
        // A dropped "a" followed by a kept run of two "a" is shown as one run of 3. The view stays
        // valid because neither container changes while the text is built.
        if (pendingCount > 0 && line == pending) {
            pendingCount += count;
            return;
        }
        if (pendingCount > 0) AppendEntry(text, pending, pendingCount, _collapse);
        pending = line;
        pendingCount = count;
    };
    for (const std::string& line : _shownBefore) add(line, 1);
    for (const Run& run : _runs) add(run.line, run.count);
    // An entry is written when a different line follows, so the last run still has to be flushed
    // here.
    if (pendingCount > 0) AppendEntry(text, pending, pendingCount, _collapse);
    return _cut ? LastUnits(text, kMaxTextLength) : text;
}

void DebugOutputBuffer::Append(std::string line) {
    if (!_runs.empty() && _runs.back().line == line) {
        Run& run = _runs.back();
        // The collapsed length does not grow evenly: going from 1 to 2 lines adds the 12-unit
        // marker, from 9 to 10 a single digit. The old length is therefore taken off and the new
        // one added.
        _collapsedLength -= CollapsedLength(run);
        _fullLength -= FullLength(run);
        ++run.count;
        _collapsedLength += CollapsedLength(run);
        _fullLength += FullLength(run);
    } else {
        // Measured before the line is moved into the run.
        const long long units = Utf16Units(line);
        _runs.push_back(Run{std::move(line), 1, units});
        _collapsedLength += CollapsedLength(_runs.back());
        _fullLength += FullLength(_runs.back());
    }
    ++_lineCount;
}

void DebugOutputBuffer::DropOldest() {
    // Needs at least one run; the callers check the line count first.
    Run& run = _runs.front();
    _collapsedLength -= CollapsedLength(run);
    _fullLength -= FullLength(run);
    if (--run.count == 0) {
        // The text is moved out before pop_front destroys the run; a run that lives on keeps its
        // line and hands out a copy.
        _shownBefore.push_back(std::move(run.line));
        _runs.pop_front();
    } else {
        _shownBefore.push_back(run.line);
        _collapsedLength += CollapsedLength(run);
        _fullLength += FullLength(run);
    }
    --_lineCount;
}

}  // namespace Orvel
