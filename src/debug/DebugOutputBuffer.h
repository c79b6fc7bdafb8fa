#pragma once
// DebugOutputBuffer: the lines of one output pane of the debug console and the text the pane
// shows for them. No UI: DebugOutput puts the text on screen, at most once a frame.
//
// Output(line), in order: a non-empty line is appended; the text is built from the lines; when
// it is longer than kMaxTextLength characters (UTF-16 units) only its last kMaxTextLength stay
// on screen and the oldest line is dropped; then, when more than the line limit remain, the
// oldest is dropped too. The text on screen is the one built before those drops — it catches up
// with the next output (or a change of the display mode).
//
// Text of the lines, oldest first: in full display "->" + line + "\n" for every line; collapsed,
// one entry per run of equal consecutive lines, "->" + "<b>(<n>x)</b> " (only for runs longer
// than 1) + line + "\n".
//
// Cost: Output is constant time apart from measuring the line (lines are kept as runs of equal
// lines with the text length of both displays maintained), so a flood of lines in one frame
// costs one BuildText when the pane draws.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

class DebugOutputBuffer {
public:
    static constexpr int kDefaultLines = 40;
    static constexpr long long kMaxTextLength = 16000;

    explicit DebugOutputBuffer(int lines = kDefaultLines);

    // Takes the line (a moved-in string is kept without a copy).
    void Output(std::string line);
    // Empties the lines and the text.
    void Clear();

    // Most lines kept (at least 1).
    int MaxLines() const { return _maxLines; }
    void SetMaxLines(int lines);
    bool Collapse() const { return _collapse; }
    // Changing the mode rebuilds the text from the lines kept.
    void SetCollapse(bool collapse);

    int LineCount() const { return _lineCount; }
    // The lines kept, oldest first.
    std::vector<std::string> Lines() const;

    // The text to show.
    std::string BuildText() const;
    // Grows with every change of the text to show.
    std::uint64_t Revision() const { return _revision; }

private:
    struct Run {
        std::string line;
        int count;
        // UTF-16 units of the line.
        long long units;
    };

    static long long FullLength(const Run& run);
    static long long CollapsedLength(const Run& run);
    long long TextLength() const { return _collapse ? _collapsedLength : _fullLength; }
    void Append(std::string line);
    // Drops the oldest line and keeps it in _shownBefore.
    void DropOldest();

    int _maxLines;
    bool _collapse = true;
    std::deque<Run> _runs;
    int _lineCount = 0;
    long long _fullLength = 0;
    long long _collapsedLength = 0;
    // Lines dropped by the latest Output that its text still shows, oldest first.
    std::vector<std::string> _shownBefore;
    // The latest Output's text was longer than kMaxTextLength.
    bool _cut = false;
    std::uint64_t _revision = 0;
};

}  // namespace Orvel
