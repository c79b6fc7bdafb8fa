#pragma once
// SimulatedAdOverlay: the in-game stand-in for an advertisement on screen — a full-screen panel
// above every view with a countdown and a close button, built from a template under
// "View/ADView/". It counts `duration` seconds of real time; when they have passed, or when the
// close button is pressed, onFinished runs once with whether the countdown ran out (a video
// watched to the end) or not (closed early). The owner destroys the overlay afterwards.
//
// Template: the component on the overlay's root, with "Panel/Countdown" (Text; shows
// countdownFormat with the whole seconds left as {0}) and "Panel/CloseButton" (Button).
// Properties: "duration" (seconds), "countdownFormat" (e.g. "{0}秒").

#include <functional>
#include <string>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

class SimulatedAdOverlay : public engine::Component {
public:
    float duration = 5;
    std::string countdownFormat = "{0}";
    std::function<void(bool ranOut)> onFinished;

    // The close button: finishes early.
    void Close();
    float Remaining() const { return _remaining; }
    bool Finished() const { return _finished; }

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Finish(bool ranOut);
    void ShowCountdown();

    engine::Weak<engine::Text> _countdown;
    float _remaining = 0;
    int _shownSeconds = -1;
    bool _finished = false;
};
