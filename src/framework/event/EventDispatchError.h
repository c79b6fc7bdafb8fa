#pragma once
// EventDispatchError: what leaves EventManager::Dispatch when a listener threw while the platform
// log is enabled. The listener's own exception is nested inside it (std::rethrow_if_nested, or
// Inner()); what() is the fixed report separator text. The report itself was already written to
// the error log when this is thrown.

#include <exception>
#include <stdexcept>

namespace Orvel::Event {

class EventDispatchError : public std::runtime_error, public std::nested_exception {
public:
    static constexpr const char* kMessage = "----------抛出异常堆栈------------";

    // Must be made while the listener's exception is being handled: that is the one it nests.
    EventDispatchError() : std::runtime_error(kMessage) {}

    std::exception_ptr Inner() const { return nested_ptr(); }
};

}  // namespace Orvel::Event
