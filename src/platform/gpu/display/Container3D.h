#pragma once

#include <optional>

#include "platform/gpu/display/Sprite.h"

namespace platform::gpu {

/// A container that can also turn about its horizontal (x) and vertical (y) axes, and move
/// in depth, drawn under the stage's perspective (its field of view). Hit tests, bounds and
/// coordinate conversion follow that perspective, so a touch finds what shows under it.
class Container3D : public Sprite {
public:
    std::string className() const override { return "platform.gpu.Container3D"; }

    double rotationX() const { return rotationX_; }
    void setRotationX(double radians);
    double rotationY() const { return rotationY_; }
    void setRotationY(double radians);
    /// Depth: positive is away from the viewer.
    double z() const { return z_; }
    void setZ(double z);

    /// Where the stage's eye is in this container's own 3D space, so that children can be
    /// turned towards it or sorted by their distance; none when off the stage or scaled flat.
    std::optional<Vector3D> cameraPosition() const;

    bool is3D() const override;
    Matrix3D transformationMatrix3D() const override;

private:
    double rotationX_ = 0;
    double rotationY_ = 0;
    double z_ = 0;
};

}  // namespace platform::gpu
