#pragma once
// How a layer is coloured: a solid colour or a linear / radial gradient with colour stops.
// Stops are interpolated premultiplied, so a fade to transparent never darkens.

#include <vector>

#include "tools/assetgen/Color.h"

namespace assetgen {

class Paint {
public:
    struct Stop {
        float t = 0.0f;
        Color color;
    };

    static Paint Solid(Color color);
    // Gradient along the segment (x0, y0) → (x1, y1); t is the projection onto it.
    static Paint Linear(float x0, float y0, float x1, float y1, std::vector<Stop> stops);
    // Gradient from the centre (t = 0) to `radius` (t = 1).
    static Paint Radial(float cx, float cy, float radius, std::vector<Stop> stops);

    // Gradients laid over whatever box the layer turns out to cover (a shape's bounds, a text's
    // inked box): along `degrees` (0 = left to right, 90 = top to bottom), or from the box centre
    // out to its farther half-side. Bound() fixes them to a box; bound paints ignore it.
    static Paint Angled(float degrees, std::vector<Stop> stops);
    static Paint RadialInBox(std::vector<Stop> stops);
    Paint Bound(float x, float y, float w, float h) const;

    Color At(float x, float y) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Color Sample(float t) const;

    enum class Relative { None, Angled, Radial };

    Kind _kind = Kind::Solid;
    Relative _relative = Relative::None;
    float _degrees = 0.0f;
    Color _color;
    float _x0 = 0.0f, _y0 = 0.0f, _x1 = 0.0f, _y1 = 0.0f, _radius = 1.0f;
    std::vector<Stop> _stops;
};

}  // namespace assetgen
