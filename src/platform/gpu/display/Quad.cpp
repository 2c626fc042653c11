#include "platform/gpu/display/Quad.h"

#include <algorithm>

#include "platform/gpu/geom/TurnedSpace.h"
#include "platform/gpu/render/Batcher.h"
#include "platform/gpu/texture/TextureSource.h"

namespace platform::gpu {

Quad::Quad(double width, double height, uint32_t color) : width_(width), height_(height) {
    vertices_.color.fill(color & 0xffffff);
}

void Quad::setColor(uint32_t color) {
    vertices_.color.fill(color & 0xffffff);
    markDirty(Colour);
}

uint32_t Quad::vertexColor(int corner) const {
    return corner >= 0 && corner < 4 ? vertices_.color[corner] : 0;
}

void Quad::setVertexColor(int corner, uint32_t color) {
    if (corner < 0 || corner >= 4)
        return;
    vertices_.color[corner] = color & 0xffffff;
    markDirty(Colour);
}

double Quad::vertexAlpha(int corner) const {
    return corner >= 0 && corner < 4 ? vertices_.alpha[corner] : 0;
}

void Quad::setVertexAlpha(int corner, double alpha) {
    if (corner < 0 || corner >= 4)
        return;
    vertices_.alpha[corner] = std::clamp(alpha, 0.0, 1.0);
    markDirty(Colour);
}

void Quad::setSize(double width, double height) {
    width_ = width;
    height_ = height;
    markDirty(Vertices);
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
    return turned_space::bounds(*this, localRect(), targetSpace);
}

void Quad::collectQuads(std::vector<QuadVertices>& out) const {
    QuadVertices q = vertices_;
    Rectangle r = localRect();
    q.position = {Point{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
    out.push_back(q);
}

void Quad::render(Batcher& batcher) {
    // The quads change only with what marks colours or vertices dirty.
    if (dirtyBits() & (Colour | Vertices)) {
        quads_.clear();
        collectQuads(quads_);
        clearDirty(Colour | Vertices);
    }
    const TextureSource* source = quadSource();
    if (source && source->disposed())
        return;
    Smoothing smoothing = quadSmoothing();
    for (const auto& q : quads_)
        batcher.batchQuad(q, source, smoothing);
}

}  // namespace platform::gpu
