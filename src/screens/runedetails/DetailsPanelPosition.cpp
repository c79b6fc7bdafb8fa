/*
 * Turns a finger position and the panel and canvas sizes into a panel centre, clamped half a panel
 * away from the canvas edges.
 */
#include "screens/runedetails/DetailsPanelPosition.h"

#include <algorithm>

namespace {

// std::clamp without its precondition: a panel larger than the canvas stands at the low bound.
float Clamp(float value, float low, float high) { return std::max(low, std::min(value, high)); }

}  // namespace

engine::Vector2 DetailsPanelPosition::AboveFinger(engine::Vector2 pointer, engine::Vector2 panelSize, engine::Vector2 canvasSize) {
    const float x = Clamp(pointer.x, panelSize.x / 2, canvasSize.x - panelSize.x / 2);
    // With the finger at y = 500 and a panel 200 high this gives 500 + 100 + 118 = 718, so the
    // lower edge is 118 above the finger; near the top the clamp pulls it down again.
    const float y = pointer.y + panelSize.y / 2 + kLift;
    return {x, Clamp(y, panelSize.y / 2, canvasSize.y - panelSize.y / 2)};
}

engine::Vector2 DetailsPanelPosition::BesideFinger(engine::Vector2 pointer, engine::Vector2 panelSize, engine::Vector2 canvasSize) {
    const float x = pointer.x > canvasSize.x / 2 ? panelSize.x / 2 : canvasSize.x - panelSize.x / 2;
    return {x, Clamp(pointer.y, panelSize.y / 2, canvasSize.y - panelSize.y / 2)};
}
