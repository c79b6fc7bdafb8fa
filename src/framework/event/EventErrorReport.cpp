/*
 * Turns a message and two stack trace texts into one report. Build cuts each trace into lines,
 * ParseFrame reduces each line to a class and a signature by locating positions in the demangled
 * symbol, and FrameLine prints the result. Nothing is kept between calls, and a line that yields
 * no symbol is carried through as raw text.
 */
#include "framework/event/EventErrorReport.h"

#include "framework/common/TextFormat.h"
#include "framework/common/TypeName.h"

namespace Orvel::Event {
namespace {

constexpr std::string_view kEventManagerClass = "Orvel::Event::EventManager";

// Where the parameter list of a demangled function name begins, or npos for a bare name.
size_t ParameterListStart(std::string_view name) {
    constexpr std::string_view anonymous = "(anonymous namespace)";
    int angle = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') {
            ++angle;
        } else if (c == '>') {
            if (angle > 0) --angle;
        } else if (c == '(' && angle == 0) {
            if (name.substr(i).starts_with(anonymous)) {
                i += anonymous.size() - 1;
                continue;
            }
            // In "A::operator()(int)" the first pair of parentheses is part of the name, so the
            // scan steps over it and returns the second.
            if (i >= 8 && name.substr(i - 8, 8) == "operator" && name.substr(i).starts_with("()")) {
                ++i;
                continue;
            }
            return i;
        }
    }
    return std::string_view::npos;
}

// Where the qualified name begins after a template instance's return type ("void A::B<int>").
size_t QualifiedNameStart(std::string_view name) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // Spaces inside brackets, as in "(anonymous namespace)", don't end a return type, nor does
        // the one in "operator bool". For "void A::B<int>" the result is 5.
        if (c == '<' || c == '(') ++depth;
        else if ((c == '>' || c == ')') && depth > 0) --depth;
        else if (c == ' ' && depth == 0 && !name.substr(0, i).ends_with("operator")) start = i + 1;
    }
    return start;
}

}  // namespace

StackFrame EventErrorReport::ParseFrame(std::string_view line) {
    StackFrame frame;
    size_t open = line.find('(');
    size_t close = open == std::string_view::npos ? open : line.find(')', open);
    std::string_view symbol;
    if (close != std::string_view::npos) {
        symbol = line.substr(open + 1, close - open - 1);
        // Drops the offset; without a '+', rfind gives npos and the whole symbol stays. "(+0x1f)"
        // leaves nothing and falls back to the raw line.
        symbol = symbol.substr(0, symbol.rfind('+'));
    }
    if (symbol.empty()) {
        frame.signature = std::string(line);
        return frame;
    }
    // Only C++ symbols are demangled: a C name like "f" would read as the type "float".
    std::string name(symbol);
    if (symbol.starts_with("_Z")) name = TypeName::Demangle(name.c_str());
    std::string_view view = name;
    size_t parameters = ParameterListStart(view);
    std::string_view qualified = view.substr(0, parameters);
    size_t start = QualifiedNameStart(qualified);
    qualified.remove_prefix(start);
    size_t method = TypeName::NameStart(qualified);
    // NameStart is 0 or at least 2, and the 2 taken off is the "::". "A::B(int)" has method 3,
    // giving class "A" and signature "B(int)".
    if (method >= 2) frame.className = std::string(qualified.substr(0, method - 2));
    frame.signature = std::string(view.substr(start + method));
    return frame;
}

std::string EventErrorReport::FrameLine(const StackFrame& frame) {
    return TextFormat::Format("{0}:{1} (at Assets\\{2}:{3})\n", frame.className, frame.signature, frame.file,
                              frame.line);
}

std::vector<StackFrame> EventErrorReport::ParseTrace(std::string_view trace) {
    std::vector<StackFrame> frames;
    while (!trace.empty()) {
        size_t end = trace.find('\n');
        std::string_view line = trace.substr(0, end);
        if (!line.empty()) frames.push_back(ParseFrame(line));
        if (end == std::string_view::npos) break;
        trace.remove_prefix(end + 1);
    }
    return frames;
}

std::string EventErrorReport::Build(std::string_view message, std::string_view errorTrace,
                                    std::string_view dispatchTrace) {
    std::string text(kHeader);
    text += message;
    text += '\n';
    text += kErrorTraceTitle;
    text += '\n';
    for (const StackFrame& frame : ParseTrace(errorTrace)) text += FrameLine(frame);
    text += kDispatchTraceTitle;
    text += '\n';
    std::vector<StackFrame> dispatch = ParseTrace(dispatchTrace);
    // The first frame goes whatever its class, so it is dropped even when its symbol could not be
    // read. After it only an unbroken run of manager frames is skipped; one further out, from an
    // enclosing dispatch, stays listed.
    size_t first = dispatch.empty() ? 0 : 1;
    while (first < dispatch.size() && dispatch[first].className == kEventManagerClass) ++first;
    for (size_t i = first; i < dispatch.size(); ++i) text += FrameLine(dispatch[i]);
    return text;
}

}  // namespace Orvel::Event
