#pragma once
// IAnimationEventReceiver: implemented by components that react to clip events. An Animation or
// Animator delivers each event of its clips to every component of its own node implementing
// this interface, in the order the components were added, during the player's update.
//
// A receiver may start, stop or switch clips from inside OnAnimationEvent; the events that the
// interrupted clip had still to deliver in that update are then dropped.

#include "engine/anim/AnimationEvent.h"

namespace engine {

class IAnimationEventReceiver {
public:
    virtual void OnAnimationEvent(const AnimationEvent& animationEvent) = 0;

protected:
    ~IAnimationEventReceiver() = default;
};

}  // namespace engine
