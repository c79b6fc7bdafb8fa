#pragma once
// The outline of a procedural shape layer as a signed distance field: negative inside, positive
// outside, in sprite pixels. Rounded rectangles, circles and (optionally rounded) polygons cover
// every panel, button, frame, light and icon the skin needs.

#include <vector>

namespace assetgen {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

class Geometry {
public:
    enum class Kind { RoundRect, Circle, Polygon };

    static Geometry RoundRect(float x, float y, float w, float h, float radius);
    static Geometry Circle(float cx, float cy, float radius);
    // `round` > 0 rounds every corner by growing the polygon outward by that much.
    static Geometry Polygon(std::vector<Point> points, float round);

    float Distance(float px, float py) const;

    // Axis-aligned box holding the shape: x, y, width, height.
    struct Box {
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    };
    Box Bounds() const;

private:
    Kind _kind = Kind::RoundRect;
    float _x = 0.0f, _y = 0.0f, _w = 0.0f, _h = 0.0f, _radius = 0.0f;
    std::vector<Point> _points;
};

}  // namespace assetgen
