/*
 * Adds two turns and a depth to a sprite's placement and folds them into one 3D matrix. A setter
 * given a new value marks the local transform dirty, which also asks the stage for a redraw.
 */
#include "platform/gpu/display/Container3D.h"

#include "platform/gpu/display/Stage.h"

namespace platform::gpu {

void Container3D::setRotationX(double radians) {
    if (rotationX_ == radians)
        return;
    rotationX_ = radians;
    markDirty(LocalTransform);
}

void Container3D::setRotationY(double radians) {
    if (rotationY_ == radians)
        return;
    rotationY_ = radians;
    markDirty(LocalTransform);
}

void Container3D::setZ(double z) {
    if (z_ == z)
        return;
    z_ = z;
    markDirty(LocalTransform);
}

std::optional<Vector3D> Container3D::cameraPosition() const {
    const Stage* s = stage();
    if (!s)
        return std::nullopt;
    Matrix3D toStage = transformationMatrix3D();
    // Stops below the stage, because the eye is given in the stage's own space. A scale of 0 on
    // the way up leaves no inverse, hence the empty result.
    for (const DisplayObject* p = parent(); p && p != s; p = p->parent())
        toStage = toStage.then(p->transformationMatrix3D());
    std::optional<Matrix3D> fromStage = toStage.inverted();
    if (!fromStage)
        return std::nullopt;
    return fromStage->transform(s->cameraPosition());
}

// Flat when at rest, so that it batches and draws exactly like a sprite.
bool Container3D::is3D() const {
    // The test is exact and angles are not wrapped, so a turn of 2 pi still counts as 3D.
    return rotationX_ != 0 || rotationY_ != 0 || z_ != 0;
}

Matrix3D Container3D::transformationMatrix3D() const {
    return Matrix3D::compose(x(), y(), z_, scaleX(), scaleY(), rotationX_, rotationY_, rotation(),
                             pivotX(), pivotY());
}

}  // namespace platform::gpu
