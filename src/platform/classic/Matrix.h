#pragma once

#include <cmath>

namespace platform::classic {

/// A point in some coordinate space.
struct Point {
    double x = 0;
    double y = 0;
};

/// An axis-aligned rectangle; empty when its width or height is not positive.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool empty() const { return !(width > 0 && height > 0); }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    /// The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        if (o.empty())
            return *this;
        if (empty())
            return o;
        double l = std::fmin(x, o.x), t = std::fmin(y, o.y);
        return {l, t, std::fmax(right(), o.right()) - l, std::fmax(bottom(), o.bottom()) - t};
    }
    Rect expanded(double dx, double dy) const {
        return {x - dx, y - dy, width + 2 * dx, height + 2 * dy};
    }
};

/// A 2D affine transform mapping (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Scale, then rotate (radians), then translate.
    static Matrix make(double sx, double sy, double radians, double x, double y) {
        double cs = std::cos(radians), sn = std::sin(radians);
        return {sx * cs, sx * sn, -sy * sn, sy * cs, x, y};
    }
    /// The matrix of a gradient box: maps the gradient's unit square of 1638.4 units,
    /// centred on the origin, onto a box of the given size, rotation and position.
    static Matrix gradientBox(double width, double height, double radians = 0, double x = 0,
                              double y = 0) {
        // The box's size scales the turned gradient, so a turned gradient still spans
        // the box's height.
        double cs = std::cos(radians), sn = std::sin(radians), sx = width / 1638.4,
               sy = height / 1638.4;
        return {cs * sx, sn * sy, -sn * sx, cs * sy, x + width / 2, y + height / 2};
    }

    /// This transform followed by `then`.
    Matrix concat(const Matrix& then) const {
        return {then.a * a + then.c * b,
                then.b * a + then.d * b,
                then.a * c + then.c * d,
                then.b * c + then.d * d,
                then.a * tx + then.c * ty + then.tx,
                then.b * tx + then.d * ty + then.ty};
    }
    /// False for a matrix that flattens the plane (a scale of 0) or holds a non-number:
    /// nothing drawn through it can be seen.
    bool invertible() const {
        double det = a * d - b * c;
        return det != 0 && std::isfinite(det) && std::isfinite(tx) && std::isfinite(ty);
    }
    /// The inverse; a singular matrix inverts to one that maps everything far away.
    Matrix inverted() const {
        double det = a * d - b * c;
        if (det == 0)
            return {0, 0, 0, 0, -1e9, -1e9};
        return {
            d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The bounding box of a transformed rectangle.
    Rect apply(const Rect& r) const {
        if (r.empty())
            return {};
        Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}),
                      apply(Point{r.x, r.bottom()}), apply(Point{r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const auto& q : p) {
            l = std::fmin(l, q.x), t = std::fmin(t, q.y);
            rr = std::fmax(rr, q.x), bb = std::fmax(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace platform::classic
