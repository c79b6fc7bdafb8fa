#pragma once
// What the guide overlays share: the idle time during which they ignore input, the clock they
// measure it with (real time: the battle's speed setting must not shorten it), how a step is
// finished when its overlay closes, and placing the pointer on a target.

#include <memory>

namespace engine {
class Canvas;
class Node;
}
class BaseStep;

class GuideOverlay {
public:
    // GuideMinIdleTime, in seconds.
    static float IdleTime();
    static double Now();
    // Whether the idle time has passed since `since` (a Now() value; negative: not yet shown).
    static bool IdlePassed(double since);
    // Finishes the step on its flow when its close type is Def and that flow is guiding.
    static void FinishStepIfDef(const std::shared_ptr<BaseStep>& step);
    // Moves `pointer` so that its pivot sits on the centre of `target`, as far as the pointer stays
    // wholly on the screen.
    static void PlaceOn(engine::Node& pointer, const engine::Node& target);
    // Shows `pointer` on `target` (PlaceOn), its canvas drawn at `order` (either may be null).
    static void ShowPointer(engine::Node* pointer, engine::Canvas* pointerCanvas, const engine::Node& target, int order);
};
