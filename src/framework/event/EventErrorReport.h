#pragma once
// EventErrorReport: the text of the one error entry EventManager writes when a listener throws.
//
//   <b>Event Method throw error.</b>\n
//   <message>\n
//   ----------抛出异常堆栈------------\n
//   <one line per frame of the error's own trace>
//   ----------调用事件前堆栈------------\n
//   <one line per frame of the dispatch site's trace, without the dispatcher's own frames>
//
// A frame line is "{0}:{1} (at Assets\{2}:{3})\n": the class owning the method (empty for free
// functions and unnamed frames), the method with its parameters, the source file and the line.
// Traces are the text of engine::CaptureStackTrace, which knows symbols but not files, so the
// file is empty and the line 0; a frame without a symbol shows its raw text as the method.

#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Event {

struct StackFrame {
    std::string className;
    std::string signature;
    std::string file;
    int line = 0;
};

class EventErrorReport {
public:
    static constexpr std::string_view kHeader = "<b>Event Method throw error.</b>\n";
    static constexpr std::string_view kErrorTraceTitle = "----------抛出异常堆栈------------";
    static constexpr std::string_view kDispatchTraceTitle = "----------调用事件前堆栈------------";

    // errorTrace and dispatchTrace hold one frame a line, innermost first. The dispatch trace is
    // taken inside Dispatch: its first frame, and any EventManager frames right after it, are the
    // bus itself and are left out so the listing starts at the code that dispatched.
    static std::string Build(std::string_view message, std::string_view errorTrace,
                             std::string_view dispatchTrace);

    // One line of engine::CaptureStackTrace ("module(symbol+0x1f) [0x…]") split into its parts.
    static StackFrame ParseFrame(std::string_view line);

    static std::string FrameLine(const StackFrame& frame);

private:
    static std::vector<StackFrame> ParseTrace(std::string_view trace);
};

}  // namespace Orvel::Event
