#pragma once
// A small screen built in code for the renderer's picture tests: a full-canvas background, a
// header bar, textured cards (a procedural checker texture), a panel faded by a CanvasGroup, a
// masked strip of stripes, a rotated square, a text label, and a badge on a higher canvas.
// Everything the renderer does shows somewhere in it. Built under the current Runtime.

#include "engine/scene/Node.h"

namespace engine::testing {

// Returns the root of the screen's main canvas.
Node& BuildSyntheticScene();

}  // namespace engine::testing
