#pragma once
// IEvent: the marker every event class of the bus implements, and nothing else. An event is a
// small immutable record made by the code that dispatches it and dropped when Dispatch returns;
// the class itself is the key listeners register under (see EventManager).

#include <type_traits>

namespace Orvel::Event {

class IEvent {
protected:
    IEvent() = default;
    ~IEvent() = default;
};

template <class T>
concept EventClass = std::is_base_of_v<IEvent, T>;

}  // namespace Orvel::Event
