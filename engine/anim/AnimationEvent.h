#pragma once
// AnimationEvent: a named moment of an animation clip. When the playhead of a playing clip
// passes `time`, the player hands the event to every component of its node that implements
// IAnimationEventReceiver. The fields mirror what clip authors fill in: a function name for the
// receiver to switch on, and one int and one string parameter.

#include <string>

namespace engine {

struct AnimationEvent {
    float time = 0;  // seconds from the clip's start, within [0, length]
    std::string functionName;
    int intParameter = 0;
    std::string stringParameter;
};

}  // namespace engine
