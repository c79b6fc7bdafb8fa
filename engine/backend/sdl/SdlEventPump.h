#pragma once
// SdlEventPump: reads SDL's event queue once per frame (FramePhase::Input time) and hands what it
// finds to an InputMapper — mouse, fingers (mouse events that SDL makes from touches are
// dropped, the fingers themselves count), keys, committed text and IME compositions — and
// handles the window's own keys itself: F11 and Alt+Enter toggle full screen (those strokes go
// nowhere else). Window events update the mapper's window size and the window's remembered
// placement; losing focus cancels the presses in progress.

namespace engine {

class InputMapper;
class SdlWindow;

struct PumpResult {
    bool quitRequested = false;
    bool focusLost = false;
    bool focusGained = false;
};

class SdlEventPump {
public:
    static PumpResult Poll(SdlWindow& window, InputMapper& input);
};

}  // namespace engine
