/*
 * Draws a rectangle from cached geometry and colours, rebuilding only what the dirty bits or the
 * inherited alpha call for. Setters change the stored values and mark them; render then refreshes
 * the caches and sends them to the batcher. The virtual collectQuads, quadSource, quadSmoothing
 * and localRect let a subclass supply other geometry or a texture while sharing this caching, so a
 * change in what the first three return must mark Vertices.
 */
#include "platform/gpu/display/Quad.h"

#include <algorithm>
#include <span>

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

// A corner out of range reads as 0, the same value as black.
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
    // The copy brings the corner colours and alphas; positions are filled in only here, so a
    // resize has no stored corners to update.
    QuadVertices q = vertices_;
    Rectangle r = localRect();
    q.position = {Point{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
    out.push_back(q);
}

void Quad::rebuildQuads() {
    // Kept between calls so that a texture changing every frame costs no allocation.
    static thread_local std::vector<QuadVertices> quads;
    quads.clear();
    collectQuads(quads);
    quadCount_ = static_cast<uint32_t>(quads.size());
    quads_.clear();
    if (quadCount_ == 1)
        single_ = LocalQuad::of(quads.front());
    else
        for (const auto& q : quads)
            quads_.push_back(LocalQuad::of(q));
    source_ = quadSource();
    smoothing_ = quadSmoothing();
}

void Quad::render(Batcher& batcher) {
    // The quads change only with what marks vertices dirty, their colours with colours.
    if (dirtyBits() & Vertices)
        rebuildQuads();
    if (dirtyBits() & Colour)
        coloured_ = false;
    // Cleared even if nothing is drawn below; coloured_ then stays false, so the next real draw
    // still computes the colours.
    clearDirty(Colour | Vertices);
    if (quadCount_ == 0 || (source_ && source_->disposed()))
        return;
    // The batcher's alpha can change without this object being dirty, so it is compared as well.
    if (!coloured_ || batcher.alpha() != colouredAlpha_) {
        colouredAlpha_ = batcher.alpha();
        colours_ = premultiplied(vertices_, colouredAlpha_);
        coloured_ = true;
    }
    std::span<const LocalQuad> quads =
        quadCount_ == 1 ? std::span<const LocalQuad>(&single_, 1) : quads_;
    batcher.batchQuads(quads, colours_, source_, smoothing_);
}

}  // namespace platform::gpu
