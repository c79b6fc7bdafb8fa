#pragma once
// CanvasViewport: where the 1080 × 1920 canvas lands on a renderer's output of a given pixel
// size — scaled uniformly to fit, centred, with bars (letterbox or pillarbox) on the two sides
// where the aspect ratios differ (CanvasScaler::FitToScreen). Renderers draw through it; the
// backend maps window positions back through it for pointer input.
//
// Canvas space: reference pixels, origin bottom-left, y up. Output space: pixels, origin
// top-left, y down. Pixel rectangles round each edge to the nearest pixel, so neighbouring
// rectangles share their edges and the same input always gives the same pixels.

#include "engine/core/Math.h"

namespace engine {

// A rectangle of whole output pixels, origin top-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
};

class CanvasViewport {
public:
    CanvasViewport() = default;
    // The viewport for an output of `width` × `height` pixels (non-positive: everything empty).
    static CanvasViewport ForOutput(int width, int height);

    int OutputWidth() const { return _outputWidth; }
    int OutputHeight() const { return _outputHeight; }
    // Output pixels per canvas unit.
    float Scale() const { return _scale; }

    Vector2 ToPixels(Vector2 canvasPoint) const;
    // Points in the bars fall outside [0, 1080] × [0, 1920].
    Vector2 ToCanvas(Vector2 pixelPoint) const;

    // The pixels the canvas covers; the rest of the output is bars.
    PixelRect CanvasArea() const { return _canvasArea; }
    // `canvasRect` in output pixels, cut to CanvasArea (empty when they do not meet).
    PixelRect ToPixelRect(const Rect& canvasRect) const;

private:
    int _outputWidth = 0;
    int _outputHeight = 0;
    float _scale = 0;
    Vector2 _offset;
    PixelRect _canvasArea;
};

}  // namespace engine
