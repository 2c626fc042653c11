#pragma once

namespace platform::gpu {

/// A point or a vector in some object's coordinate space.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

}  // namespace platform::gpu
