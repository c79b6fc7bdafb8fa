#pragma once
// Where a press-and-hold details panel stands, from the finger: all values in canvas units
// (origin bottom-left, y up); the answer is the panel centre.
//   AboveFinger   centred on the finger's x, kept inside the canvas; kLift plus half the panel
//                 higher than the finger.
//   BesideFinger  against the left edge when the finger is in the right half, else against the
//                 right edge; at the finger's height.
// Both keep the panel's whole height inside the canvas.

#include "engine/core/Math.h"

class DetailsPanelPosition {
public:
    static constexpr float kLift = 118;

    static engine::Vector2 AboveFinger(engine::Vector2 pointer, engine::Vector2 panelSize, engine::Vector2 canvasSize);
    static engine::Vector2 BesideFinger(engine::Vector2 pointer, engine::Vector2 panelSize, engine::Vector2 canvasSize);
};
