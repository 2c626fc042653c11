#pragma once

#include <cmath>

#include "platform/gpu/geom/Point.h"
#include "platform/gpu/geom/Rectangle.h"

namespace platform::gpu {

/// A 2D affine transformation: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// The transformation of an object: pivot moved to the origin, scaled, rotated by
    /// radians, then moved to (x, y).
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotation,
                          double pivotX, double pivotY) {
        double cs = 1, sn = 0;
        if (rotation != 0) {
            cs = std::cos(rotation);
            sn = std::sin(rotation);
        }
        Matrix m{cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, 0, 0};
        m.tx = x - pivotX * m.a - pivotY * m.c;
        m.ty = y - pivotX * m.b - pivotY * m.d;
        return m;
    }

    /// This transformation followed by other (other applied last).
    Matrix then(const Matrix& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    /// The inverse; a singular matrix inverts to one that maps everything to the origin's
    /// translation so that callers never divide by zero.
    Matrix inverted() const;
    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The bounds of a rectangle after transformation.
    Rectangle transformBounds(const Rectangle& r) const;
    bool isSingular() const { return a * d - b * c == 0; }

    bool operator==(const Matrix&) const = default;
};

}  // namespace platform::gpu
