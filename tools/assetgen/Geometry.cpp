/*
 * Builds shapes and answers how far a point lies from their outline. Each factory sets the kind
 * and the fields that kind uses, and Distance and Bounds switch on it. `_x` and `_y` are a corner
 * for a rounded rectangle but the centre for a circle, and `_radius` is corner rounding, circle
 * radius or outward growth.
 */
#include "tools/assetgen/Geometry.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Geometry Geometry::RoundRect(float x, float y, float w, float h, float radius) {
    Geometry g;
    g._kind = Kind::RoundRect;
    g._x = x;
    g._y = y;
    g._w = w;
    g._h = h;
    // At most half the shorter side: a 40 by 20 rectangle with radius 15 gets 10, which makes its
    // short ends semicircles.
    g._radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    return g;
}

Geometry Geometry::Circle(float cx, float cy, float radius) {
    Geometry g;
    g._kind = Kind::Circle;
    g._x = cx;
    g._y = cy;
    g._radius = radius;
    return g;
}

Geometry Geometry::Polygon(std::vector<Point> points, float round) {
    Geometry g;
    g._kind = Kind::Polygon;
    g._points = std::move(points);
    g._radius = std::max(0.0f, round);
    return g;
}

float Geometry::Distance(float px, float py) const {
    switch (_kind) {
        case Kind::RoundRect: {
            const float hx = _w * 0.5f, hy = _h * 0.5f;
            // Symmetry folds the point into one quadrant, measured against the rectangle shrunk by
            // the radius. At the centre of a 40 by 20 box with radius 4, qx is -16 and qy is -6,
            // so the result is -6 - 4 = -10, the distance to the nearest side.
            const float qx = std::fabs(px - (_x + hx)) - (hx - _radius);
            const float qy = std::fabs(py - (_y + hy)) - (hy - _radius);
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - _radius;
        }
        case Kind::Circle: {
            const float dx = px - _x, dy = py - _y;
            return std::sqrt(dx * dx + dy * dy) - _radius;
        }
        case Kind::Polygon: {
            const size_t n = _points.size();
            // Fewer than three points enclose nothing, so every position counts as far outside.
            if (n < 3) return 1e9f;
            float best = 1e30f;
            float sign = 1.0f;
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                const Point& vi = _points[i];
                const Point& vj = _points[j];
                const float ex = vj.x - vi.x, ey = vj.y - vi.y;
                const float wx = px - vi.x, wy = py - vi.y;
                const float len2 = ex * ex + ey * ey;
                // Position of the nearest point along the edge, limited to its ends. Two equal
                // points have length zero and use t = 0 instead of dividing by it.
                const float t = len2 > 0.0f ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                const float bx = wx - ex * t, by = wy - ey * t;
                best = std::min(best, bx * bx + by * by);
                // Each edge that crosses the point's horizontal line on one side of it flips the
                // sign. An odd number of flips leaves it negative, meaning inside, whichever way
                // the points wind.
                const bool c1 = py >= vi.y, c2 = py<vj.y, c3 = ex * wy> ey * wx;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            // `best` holds a squared distance, so one root after the loop is enough.
            return sign * std::sqrt(best) - _radius;
        }
    }
    return 1e9f;
}

Geometry::Box Geometry::Bounds() const {
    switch (_kind) {
        case Kind::RoundRect:
            return {_x, _y, _w, _h};
        case Kind::Circle:
            return {_x - _radius, _y - _radius, 2.0f * _radius, 2.0f * _radius};
        case Kind::Polygon: {
            if (_points.empty()) return {};
            float minX = _points[0].x, maxX = minX, minY = _points[0].y, maxY = minY;
            for (const Point& p : _points) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            // Growth applies on both sides: points from x 10 to 30 with radius 2 give x 8 and
            // width 24.
            return {minX - _radius, minY - _radius, maxX - minX + 2.0f * _radius, maxY - minY + 2.0f * _radius};
        }
    }
    return {};
}

}  // namespace assetgen
