#pragma once
// CanvasScaler: maps canvas space (the 1080 × 1920 reference resolution, origin bottom-left,
// y up) onto a window of any size. The whole canvas is scaled uniformly to fit inside the window
// and centred; where the aspect ratios differ, bars remain on two sides. The component marks a
// view's root as scaled this way; the mapping itself is static, shared by the renderer and the
// pointer input. It has no template properties (the reference resolution is fixed).

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class CanvasScaler : public Component {
public:
    static constexpr Vector2 ReferenceResolution() { return kReferenceResolution; }

    struct Fit {
        // Window pixels per canvas unit.
        float scale = 1;
        // Window position (pixels, origin top-left) of the canvas's top-left corner.
        Vector2 offset;
    };
    // For a window of `screenSize` pixels (non-positive sizes give scale 0).
    static Fit FitToScreen(Vector2 screenSize);

    // Window pixels (origin top-left, y down) → canvas space; points in the bars fall outside
    // [0, 1080] × [0, 1920].
    static Vector2 ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize);
    static Vector2 CanvasToScreen(Vector2 canvasPoint, Vector2 screenSize);
};

}  // namespace engine
