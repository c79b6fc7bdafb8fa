#pragma once
// LiftedControl: raises one control of a screen above a guide overlay, so that it is drawn over
// the overlay's blocker and is the one control the pointer reaches. It gives the control a
// canvas of its own that overrides sorting (drawing and raycasting follow the same order), and
// takes it away again on Drop (or when it goes): a canvas it added is destroyed, one the control
// had is given back its settings.

#include "engine/core/Weak.h"

namespace engine {
class Canvas;
class Node;
}  // namespace engine

class LiftedControl {
public:
    LiftedControl() = default;
    ~LiftedControl() { Drop(); }
    LiftedControl(const LiftedControl&) = delete;
    LiftedControl& operator=(const LiftedControl&) = delete;

    // Draws `node` at sorting order `order` (dropping an earlier lift first).
    void Lift(engine::Node& node, int order);
    void Drop();
    bool Lifted() const { return _canvas.Get() != nullptr; }

private:
    engine::Weak<engine::Canvas> _canvas;
    bool _added = false;
    bool _oldOverride = false;
    int _oldOrder = 0;
};
