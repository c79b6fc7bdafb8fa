/*
 * Maps points and rectangles between the canvas, where y points up, and output pixels, where y
 * points down. ForOutput takes one scale and one offset from CanvasScaler; ToPixels applies them
 * and ToCanvas undoes them. ToPixelRect builds on ToPixels and the edge rounding used for the
 * canvas area, then cuts the result to that area.
 */
#include "engine/render/CanvasViewport.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {

// Sizes come from the rounded edges, not from rounding a width. Spans 0 to 1.5 and 1.5 to 3 become
// 0 to 2 and 2 to 3; rounding the second width to 2 would overrun to 4.
PixelRect FromEdges(float left, float top, float right, float bottom) {
    const int x0 = static_cast<int>(std::lround(left));
    const int y0 = static_cast<int>(std::lround(top));
    const int x1 = static_cast<int>(std::lround(right));
    const int y1 = static_cast<int>(std::lround(bottom));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

CanvasViewport CanvasViewport::ForOutput(int width, int height) {
    CanvasViewport viewport;
    if (width <= 0 || height <= 0) return viewport;
    viewport._outputWidth = width;
    viewport._outputHeight = height;
    const CanvasScaler::Fit fit = CanvasScaler::FitToScreen({static_cast<float>(width), static_cast<float>(height)});
    viewport._scale = fit.scale;
    viewport._offset = fit.offset;
    const Vector2 size = CanvasScaler::ReferenceResolution() * fit.scale;
    viewport._canvasArea = FromEdges(fit.offset.x, fit.offset.y, fit.offset.x + size.x, fit.offset.y + size.y);
    return viewport;
}

Vector2 CanvasViewport::ToPixels(Vector2 canvasPoint) const {
    return _offset + Vector2{canvasPoint.x, CanvasScaler::ReferenceResolution().y - canvasPoint.y} * _scale;
}

Vector2 CanvasViewport::ToCanvas(Vector2 pixelPoint) const {
    // A viewport for a non-positive output keeps scale 0, which would divide by zero below.
    if (_scale <= 0) return {0, 0};
    const Vector2 fromTopLeft = (pixelPoint - _offset) / _scale;
    return {fromTopLeft.x, CanvasScaler::ReferenceResolution().y - fromTopLeft.y};
}

PixelRect CanvasViewport::ToPixelRect(const Rect& canvasRect) const {
    // Since y flips, the canvas rectangle's yMax is its top edge in pixels.
    const Vector2 topLeft = ToPixels({canvasRect.x, canvasRect.yMax()});
    const Vector2 bottomRight = ToPixels({canvasRect.xMax(), canvasRect.y});
    PixelRect rect = FromEdges(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    const PixelRect& area = _canvasArea;
    const int x0 = std::max(rect.x, area.x);
    const int y0 = std::max(rect.y, area.y);
    const int x1 = std::min(rect.x + rect.width, area.x + area.width);
    const int y1 = std::min(rect.y + rect.height, area.y + area.height);
    // A rectangle outside the area gives crossed edges: x0 = 100 and x1 = 10 become width 0, not
    // -90.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace engine
