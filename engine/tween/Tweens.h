#pragma once
// Tweens: connects the tween engine to the frame loop.
//
// Install gives a Runtime its TweenManager and advances it once per frame in FramePhase::Tweens
// with Time::DeltaTime (scaled tweens) and Time::UnscaledDeltaTime (unscaled ones). The manager
// lives as long as the Runtime and becomes the current one, so Tween::To, Sequence::Create and
// the node shortcuts add to it. The application calls Install once after creating its Runtime;
// tests call it on their own Runtime (or use TweenTestFixture). Calling it again for the same
// Runtime returns the same manager.
//
// Frame order: tweens advance after Update and the routine pass, before LateUpdate, layout and
// rendering; a tween started anywhere in a frame's Update or Routines phase has moved by the
// time the frame is drawn. When the Runtime goes, its nodes are destroyed first (their hooks may
// still kill tweens), then the manager with every remaining tween, silently.

namespace engine {

class Runtime;
class TweenManager;

class Tweens {
public:
    static TweenManager& Install(Runtime& runtime);
};

}  // namespace engine
