#pragma once

#include "base/Vector2.h"

#include <cmath>

namespace mivora::engine {

// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty). Rectangles compose these from
// the canvas root down, so drawing and hit-testing use the same mapping.
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static Affine2 Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
    static Affine2 Rotation(float degrees) {
        double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        float cs = static_cast<float>(std::cos(radians));
        float sn = static_cast<float>(std::sin(radians));
        return {cs, sn, -sn, cs, 0.0f, 0.0f};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (this * o): applies o first, then this.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    float Determinant() const { return a * d - b * c; }

    // The inverse, or false when the transform collapses the plane (a zero scale).
    bool Inverse(Affine2& out) const {
        float det = Determinant();
        if (det == 0.0f || !std::isfinite(det)) {
            return false;
        }
        float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
};

} // namespace mivora::engine
