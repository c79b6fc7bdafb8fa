/*
 * Colours a pixel by turning its position into a parameter t and looking that up in a sorted list
 * of colour stops. Both gradient kinds are built through Linear, which does the sorting that
 * Sample relies on. Angled and RadialInBox paints hold only placeholder geometry, so Bound has to
 * fit them to a box, on a copy, before At gives a meaningful colour.
 */
#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

Paint Paint::Solid(Color color) {
    Paint p;
    p._kind = Kind::Solid;
    p._color = color;
    return p;
}

Paint Paint::Linear(float x0, float y0, float x1, float y1, std::vector<Stop> stops) {
    Paint p;
    p._kind = Kind::Linear;
    p._x0 = x0;
    p._y0 = y0;
    p._x1 = x1;
    p._y1 = y1;
    p._stops = std::move(stops);
    // Stable, so stops with equal t keep their given order and form a hard step: with red and then
    // blue both at 0.5, Sample gives red at exactly 0.5 and blue just above it.
    std::stable_sort(p._stops.begin(), p._stops.end(), [](const Stop& a, const Stop& b) { return a.t < b.t; });
    return p;
}

Paint Paint::Radial(float cx, float cy, float radius, std::vector<Stop> stops) {
    Paint p = Linear(0, 0, 0, 0, std::move(stops));
    p._kind = Kind::Radial;
    p._x0 = cx;
    p._y0 = cy;
    // At divides by the radius, so zero or negative input is raised to a tiny positive value.
    p._radius = std::max(radius, 1e-3f);
    return p;
}

Paint Paint::Angled(float degrees, std::vector<Stop> stops) {
    Paint p = Linear(0, 0, 1, 0, std::move(stops));
    p._relative = Relative::Angled;
    p._degrees = degrees;
    return p;
}

Paint Paint::RadialInBox(std::vector<Stop> stops) {
    Paint p = Radial(0, 0, 1, std::move(stops));
    p._relative = Relative::Radial;
    return p;
}

Paint Paint::Bound(float x, float y, float w, float h) const {
    Paint p = *this;
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    switch (_relative) {
        case Relative::None:
            break;
        case Relative::Angled: {
            // The segment through the centre whose ends touch the box's extreme corners.
            const float rad = _degrees * std::numbers::pi_v<float> / 180.0f;
            const float ux = std::cos(rad), uy = std::sin(rad);
            // Half the box's extent along the direction: a 100 × 40 box gives 50 at 0 degrees and
            // about 20 at 90.
            const float half = 0.5f * (std::fabs(ux) * w + std::fabs(uy) * h);
            p._x0 = cx - ux * half;
            p._y0 = cy - uy * half;
            p._x1 = cx + ux * half;
            p._y1 = cy + uy * half;
            p._relative = Relative::None;
            break;
        }
        case Relative::Radial:
            p._x0 = cx;
            p._y0 = cy;
            p._radius = std::max(0.5f * std::max(w, h), 1e-3f);
            p._relative = Relative::None;
            break;
    }
    return p;
}

Color Paint::Sample(float t) const {
    if (_stops.empty()) return {};
    if (t <= _stops.front().t) return _stops.front().color;
    if (t >= _stops.back().t) return _stops.back().color;
    for (size_t i = 1; i < _stops.size(); ++i) {
        if (t <= _stops[i].t) {
            const Stop& a = _stops[i - 1];
            const Stop& b = _stops[i];
            const float span = b.t - a.t;
            return span <= 0.0f ? b.color : Color::Lerp(a.color, b.color, (t - a.t) / span);
        }
    }
    return _stops.back().color;
}

Color Paint::At(float x, float y) const {
    switch (_kind) {
        case Kind::Solid:
            return _color;
        case Kind::Linear: {
            const float dx = _x1 - _x0, dy = _y1 - _y0;
            const float len2 = dx * dx + dy * dy;
            // A zero-length segment has no direction to project on, so it is sampled at t = 0
            // instead of dividing by zero.
            const float t = len2 > 0.0f ? ((x - _x0) * dx + (y - _y0) * dy) / len2 : 0.0f;
            return Sample(t);
        }
        case Kind::Radial: {
            const float dx = x - _x0, dy = y - _y0;
            return Sample(std::sqrt(dx * dx + dy * dy) / _radius);
        }
    }
    return _color;
}

}  // namespace assetgen
