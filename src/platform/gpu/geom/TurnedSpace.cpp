#include "platform/gpu/geom/TurnedSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/display/Stage.h"

namespace platform::gpu::turned_space {

namespace {

constexpr Point kNowhere{std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::quiet_NaN()};

/// From object's space to the root's in 3D; the root's own placement does not count, as in
/// the flat matrices and the renderer.
Matrix3D toRootMatrix(const DisplayObject& object) {
    Matrix3D m;
    for (const DisplayObject* o = &object; o->parent(); o = o->parent())
        m = m.then(o->transformationMatrix3D());
    return m;
}

int depthOf(const DisplayObject* o) {
    int depth = 0;
    for (; o->parent(); o = o->parent())
        ++depth;
    return depth;
}

/// The nearest object that is both a or an ancestor of a and b or an ancestor of b; null
/// when b is null or in another tree. Bounds ask it for every object, so it allocates nothing.
const DisplayObject* commonAncestor(const DisplayObject& a, const DisplayObject* b) {
    if (!b)
        return nullptr;
    const DisplayObject* x = &a;
    int dx = depthOf(x), dy = depthOf(b);
    for (; dx > dy; --dx)
        x = x->parent();
    for (; dy > dx; --dy)
        b = b->parent();
    while (x != b) {
        x = x->parent();
        b = b->parent();
    }
    return x;
}

bool turnedBelow(const DisplayObject* from, const DisplayObject* stop) {
    for (const DisplayObject* o = from; o && o != stop && o->parent(); o = o->parent())
        if (o->is3D())
            return true;
    return false;
}

}  // namespace

bool turnedBetween(const DisplayObject& object, const DisplayObject* targetSpace) {
    const DisplayObject* common = commonAncestor(object, targetSpace);
    return turnedBelow(&object, common) || turnedBelow(targetSpace, common);
}

Point toRoot(const DisplayObject& object, Point local) {
    Vector3D v = toRootMatrix(object).transform({local.x, local.y, 0});
    const Stage* stage = object.stage();
    if (!stage)
        return {v.x, v.y};
    double f = Stage::focalLength(stage->stageWidth(), stage->fieldOfView());
    double cx = stage->stageWidth() / 2, cy = stage->stageHeight() / 2;
    // Points at or behind the eye are pinned just in front of it, as the renderer does.
    double scale = f / std::max(f + v.z, f * 0.01);
    return {cx + (v.x - cx) * scale, cy + (v.y - cy) * scale};
}

Point fromRoot(const DisplayObject& object, Point global) {
    auto inverse = toRootMatrix(object).inverted();
    if (!inverse)
        return kNowhere;
    const Stage* stage = object.stage();
    Vector3D through{global.x, global.y, 0};
    Vector3D eye = stage ? stage->cameraPosition() : Vector3D{global.x, global.y, -1};
    Vector3D a = inverse->transform(eye), b = inverse->transform(through);
    double dz = b.z - a.z;
    if (std::abs(dz) < 1e-12)
        return kNowhere;
    double t = -a.z / dz;
    // A plane met behind the eye is not seen there.
    if (t <= 0)
        return kNowhere;
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

Rectangle bounds(const DisplayObject& object, const Rectangle& local,
                 const DisplayObject* targetSpace) {
    if (!turnedBetween(object, targetSpace))
        return object.getTransformationMatrix(targetSpace).transformBounds(local);
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (Point corner : {Point{local.x, local.y}, Point{local.right(), local.y},
                         Point{local.x, local.bottom()}, Point{local.right(), local.bottom()}}) {
        Point p = toRoot(object, corner);
        if (targetSpace)
            p = fromRoot(*targetSpace, p);
        if (std::isnan(p.x) || std::isnan(p.y))
            continue;
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    if (l > r)
        return {0, 0, 0, 0};
    return {l, t, r - l, b - t};
}

}  // namespace platform::gpu::turned_space
