#pragma once

#include <algorithm>

#include "platform/gpu/geom/Point.h"

namespace platform::gpu {

/// An axis-aligned rectangle; width and height are never negative for bounds.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    /// The smallest rectangle holding both.
    Rectangle united(const Rectangle& o) const {
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }

    bool operator==(const Rectangle&) const = default;
};

}  // namespace platform::gpu
