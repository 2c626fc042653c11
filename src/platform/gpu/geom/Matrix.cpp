/*
 * Inverts 2D affine matrices and finds the upright box round a transformed rectangle.
 */
#include "platform/gpu/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform::gpu {

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    if (det == 0)
        return {0, 0, 0, 0, -tx, -ty};
    Matrix m{d / det, -b / det, -c / det, a / det, 0, 0};
    // The old offset goes back through the inverted linear part: with a = 2, c = 0 and tx = 10,
    // m.a is 0.5 and m.tx is -5, so 10 returns to 0.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Rectangle Matrix::transformBounds(const Rectangle& r) const {
    // Rotation or a negative scale can make any corner the extreme one.
    Point corners[4] = {transform({r.x, r.y}), transform({r.right(), r.y}),
                        transform({r.x, r.bottom()}), transform({r.right(), r.bottom()})};
    double l = corners[0].x, t = corners[0].y, rr = l, bb = t;
    for (const Point& p : corners) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rr = std::max(rr, p.x);
        bb = std::max(bb, p.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace platform::gpu
