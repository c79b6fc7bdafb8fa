/*
 * Converts points between window pixels and canvas units through one shared fit, so both
 * directions agree. The vertical axis is flipped on the way, as window y runs down and canvas y
 * runs up.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace engine {

CanvasScaler::Fit CanvasScaler::FitToScreen(Vector2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return {0, {0, 0}};
    // The smaller ratio keeps both axes inside the window: 1920 × 1080 gives min(1.78, 0.5625) =
    // 0.5625, a canvas 607.5 pixels wide and an offset of (656.25, 0).
    const float scale = std::min(screenSize.x / kReferenceResolution.x, screenSize.y / kReferenceResolution.y);
    return {scale, (screenSize - kReferenceResolution * scale) / 2};
}

Vector2 CanvasScaler::ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize) {
    const Fit fit = FitToScreen(screenSize);
    // Guards the division below for windows without an area.
    if (fit.scale <= 0) return {0, 0};
    const Vector2 fromTopLeft = (screenPoint - fit.offset) / fit.scale;
    return {fromTopLeft.x, kReferenceResolution.y - fromTopLeft.y};
}

Vector2 CanvasScaler::CanvasToScreen(Vector2 canvasPoint, Vector2 screenSize) {
    const Fit fit = FitToScreen(screenSize);
    return fit.offset + Vector2{canvasPoint.x, kReferenceResolution.y - canvasPoint.y} * fit.scale;
}

}  // namespace engine
