#pragma once
// Affine2: a 2-D affine transform (rotation, scale, shear and translation), the matrix form of a
// RectTransform's placement. Maps p to (a·x + c·y + tx, b·x + d·y + ty).

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate counter-clockwise by `degrees`, then translate.
    static Affine2 TRS(Vector2 translation, float degrees, Vector2 scale) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, translation.x, translation.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (this * other).Apply(p) == this->Apply(other.Apply(p)).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // False (and `out` untouched) when the transform collapses the plane (a zero scale).
    bool Invert(Affine2& out) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        const float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
};

}  // namespace engine
