/*
 * Keeps coloured faces as index lists over one shared set of vertices, so moving or recolouring a
 * vertex shows in each face that uses it. Vertices must be added before the faces that name them;
 * nothing here removes one, so an index accepted once stays valid and hit testing and drawing look
 * it up unchecked. Each edit marks either shape or colour as dirty.
 */
#include "platform/gpu/display/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/render/Batcher.h"

namespace platform::gpu {

namespace {

// Whether p lies in the triangle abc, edges included, whichever way it winds.
bool inTriangle(Point p, Point a, Point b, Point c) {
    auto side = [](Point p, Point q, Point r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    // Inside, all three cross products have one sign; a zero lies on an edge's line. For a(0,0),
    // b(4,0), c(0,4), the point (1,1) gives 4, 8 and 4.
    double d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

}  // namespace

int Mesh::addVertex(double x, double y, uint32_t color, double alpha) {
    // NaN is caught first because std::clamp would hand it back unchanged.
    vertices_.push_back(
        {{x, y}, color & 0xffffff, std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0)});
    markDirty(Vertices);
    return numVertices() - 1;
}

bool Mesh::addQuad(int a, int b, int c, int d) {
    if (!valid(a) || !valid(b) || !valid(c) || !valid(d))
        return false;
    faces_.push_back({a, b, c, d});
    markDirty(Vertices);
    return true;
}

bool Mesh::addTriangle(int a, int b, int c) {
    return addQuad(a, b, c, c);
}

void Mesh::setVertexPosition(int index, double x, double y) {
    if (!valid(index))
        return;
    vertices_[index].position = {x, y};
    markDirty(Vertices);
}

void Mesh::setVertexColor(int index, uint32_t color) {
    if (!valid(index))
        return;
    vertices_[index].color = color & 0xffffff;
    markDirty(Colour);
}

void Mesh::setVertexAlpha(int index, double alpha) {
    if (!valid(index))
        return;
    vertices_[index].alpha = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
    markDirty(Colour);
}

// The box spans every vertex, including those no face uses.
Rectangle Mesh::getBounds(const DisplayObject* targetSpace) const {
    if (vertices_.empty())
        return getTransformationMatrix(targetSpace).transformBounds({0, 0, 0, 0});
    double l = vertices_[0].position.x, t = vertices_[0].position.y, r = l, b = t;
    for (const auto& v : vertices_) {
        l = std::min(l, v.position.x), t = std::min(t, v.position.y);
        r = std::max(r, v.position.x), b = std::max(b, v.position.y);
    }
    return getTransformationMatrix(targetSpace).transformBounds({l, t, r - l, b - t});
}

DisplayObject* Mesh::hitTest(Point local, bool forTouch) {
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    for (const auto& f : faces_) {
        Point p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = vertices_[f[i]].position;
        // The folded triangle must be skipped: its cross products are d, 0 and -d, so any point on
        // the endless line through p[1] and p[2] would count as a hit.
        bool triangle = f[3] == f[2];
        if (inTriangle(local, p[0], p[1], p[2]) ||
            (!triangle && inTriangle(local, p[1], p[3], p[2])))
            return this;
    }
    return nullptr;
}

void Mesh::render(Batcher& batcher) {
    for (const auto& f : faces_) {
        QuadVertices q;
        for (int i = 0; i < 4; ++i) {
            const Vertex& v = vertices_[f[i]];
            q.position[i] = v.position;
            q.color[i] = v.color;
            q.alpha[i] = v.alpha;
        }
        batcher.batchQuad(q, nullptr, Smoothing::Bilinear);
    }
}

}  // namespace platform::gpu
