#pragma once

#include <array>
#include <optional>

#include "platform/gpu/geom/Matrix.h"

namespace platform::gpu {

/// A 3D point.
struct Vector3D {
    double x = 0, y = 0, z = 0;
};

/// A 3D affine transformation, row-vector convention like Matrix: p' = p · M, stored as
/// rows of a 4 x 4 matrix whose last column is (0, 0, 0, 1).
struct Matrix3D {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// The 2D transformation in the plane z = 0.
    static Matrix3D from2D(const Matrix& t);
    /// Pivot moved to the origin, scaled, turned about x, then y, then z (radians), then
    /// moved to (x, y, z).
    static Matrix3D compose(double x, double y, double z, double scaleX, double scaleY,
                            double rotationX, double rotationY, double rotationZ, double pivotX,
                            double pivotY);

    /// This transformation followed by other.
    Matrix3D then(const Matrix3D& other) const;
    Vector3D transform(Vector3D p) const;
    /// The transformation back, or none when this one flattens space (a scale of 0).
    std::optional<Matrix3D> inverted() const;
};

}  // namespace platform::gpu
