/*
 * Collects quads from display objects as vertices and hands them to the backend in as few draw
 * calls as their render state allows. A stack of states carries the inherited matrix, alpha, blend
 * mode, clip and colour matrix; drawChild pushes one, then goes through mask and filter handling
 * to the object's render, which adds quads under the top state. A quad whose key differs from the
 * pending one flushes the batch first. Drawing belongs between a begin call and its matching end
 * call, which flushes what remains.
 */
#include "platform/gpu/Batcher.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/DisplacementMapFilter.h"
#include "platform/gpu/DisplayObject.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/TextureSource.h"

namespace platform::gpu {

namespace {

uint8_t channel(uint32_t color, int shift, double alpha) {
    return static_cast<uint8_t>(((color >> shift) & 0xff) * alpha + 0.5);
}

}  // namespace

// A limit of 0 becomes 1, so a batch can hold at least one quad.
Batcher::Batcher(RenderBackend& backend, size_t maxQuadsPerBatch)
    : backend_(backend), maxQuads_(std::clamp<size_t>(maxQuadsPerBatch, 1, kDefaultMaxQuads)) {
    vertices_.reserve(maxQuads_ * 4);
}

void Batcher::beginFrame(const Rectangle& viewPort, double stageWidth, double stageHeight,
                         uint32_t clearColor, double fieldOfView) {
    // This bottom state is never popped, so states_.back() stays valid all through the drawing.
    // States point into combined_, which is why it is emptied only here and in beginTargetFrame,
    // together with the stack.
    states_.assign(1, State{});
    combined_.clear();
    stencilLevel_ = 0;
    stencilMode_ = BatchKey::Stencil::Test;
    // The eye looks at the stage's centre from the distance at which the stage's width
    // fills the field of view.
    centre_ = {stageWidth / 2, stageHeight / 2};
    // Pixels per stage point: a 1920 wide view port on a 960 wide stage gives 2. Filter canvases
    // are made at this scale.
    contentScale_ = stageWidth > 0 && viewPort.width > 0 ? viewPort.width / stageWidth : 1;
    focalLength_ = Stage::focalLength(stageWidth, fieldOfView);
    vertices_.clear();
    stats_ = {};
    backend_.beginFrame(viewPort, stageWidth, stageHeight, clearColor);
}

RenderStats Batcher::endFrame() {
    flush();
    backend_.endFrame();
    return stats_;
}

void Batcher::beginTargetFrame(TextureSource& target, bool clear) {
    states_.assign(1, State{});
    combined_.clear();
    stencilLevel_ = 0;
    stencilMode_ = BatchKey::Stencil::Test;
    vertices_.clear();
    // The backend keeps one outer framebuffer, so no canvas opens inside this drawing.
    inCanvas_ = true;
    backend_.beginTargetFrame(target, clear);
}

void Batcher::endTargetFrame() {
    flush();
    backend_.endTargetFrame();
    inCanvas_ = false;
}

void Batcher::pushState(const DisplayObject& object) {
    // This reference points into states_, so it must not be used after the push_back at the end,
    // which may move the elements.
    const State& top = states_.back();
    State next;
    // One 3D object makes its whole subtree 3D, since a flat matrix could not carry the parent's
    // depth; a flat parent's matrix is lifted to 3D for this.
    if (top.is3D || object.is3D()) {
        next.is3D = true;
        next.matrix3D = object.transformationMatrix3D().then(
            top.is3D ? top.matrix3D : Matrix3D::from2D(top.matrix));
    } else {
        next.matrix = object.transformationMatrix().then(top.matrix);
    }
    next.alpha = top.alpha * object.alpha();
    next.blend = object.blendMode() == BlendMode::Auto ? top.blend : object.blendMode();
    next.clip = top.clip;
    next.colorMatrix = top.colorMatrix;
    if (auto* f = dynamic_cast<const ColorMatrixFilter*>(object.filter().get());
        f && !f->isIdentity()) {
        // Nested colour filters are merged into one matrix held by combined_. A lone filter's
        // matrix is pointed to directly, so that filter must stay alive while the state is in use.
        if (top.colorMatrix) {
            combined_.push_back(ColorMatrixFilter::combine(*top.colorMatrix, f->matrix()));
            next.colorMatrix = &combined_.back();
        } else {
            next.colorMatrix = &f->matrix();
        }
    }
    states_.push_back(next);
}

void Batcher::popState() {
    if (states_.size() > 1)
        states_.pop_back();
}

void Batcher::drawChild(DisplayObject& child) {
    pushState(child);
    // Masks nested deeper than kMaxMaskDepth are left out and the child is drawn unmasked.
    if (child.mask() && stencilLevel_ < kMaxMaskDepth)
        drawMasked(child);
    else
        drawFiltered(child);
    popState();
}

void Batcher::drawFiltered(DisplayObject& child) {
    DisplayFilter* filter = child.filter().get();
    auto* d = dynamic_cast<DisplacementMapFilter*>(filter);
    // A displacement filter takes the canvas way only when it has a map, even if it caches its
    // output; other filters take it only for caching.
    bool throughCanvas = d ? d->map() != nullptr : filter && filter->cachesOutput();
    // A canvas needs a flat object and cannot be opened inside another one.
    if (throughCanvas && !inCanvas_ && !states_.back().is3D)
        drawThroughCanvas(child, *filter, d);
    else
        child.render(*this);
}

// The mask is placed under the child's state, so its position is in the child's own coordinates.
// The flushes keep the shape's quads in batches of their own, drawn with the given stencil mode.
void Batcher::drawMaskShape(DisplayObject& mask, BatchKey::Stencil mode) {
    flush();
    stencilMode_ = mode;
    pushState(mask);
    mask.render(*this);
    popState();
    flush();
    stencilMode_ = BatchKey::Stencil::Test;
}

// At level 1 the shape is raised with level 1, the child is drawn with level 2, and the shape is
// lowered with level 2 before the count returns to 1. Keeping the mask pointer here makes both
// passes use the same shape even if rendering the child replaces its mask.
void Batcher::drawMasked(DisplayObject& child) {
    std::shared_ptr<DisplayObject> mask = child.mask();
    // Raising inside the shape where the stencil is at the current level makes the next.
    drawMaskShape(*mask, BatchKey::Stencil::Raise);
    ++stencilLevel_;
    drawFiltered(child);
    flush();
    drawMaskShape(*mask, BatchKey::Stencil::Lower);
    --stencilLevel_;
}

void Batcher::drawThroughCanvas(DisplayObject& child, DisplayFilter& filter,
                                const DisplacementMapFilter* displacement) {
    State outer = states_.back();
    // The state's matrix already includes all parents, so this area is in stage points.
    Rectangle area = outer.matrix.transformBounds(child.getBounds(&child));
    if (area.isEmpty()) {
        child.render(*this);
        return;
    }
    auto canvas = filter.canvas(area.width, area.height, contentScale_);
    // The object at full strength, moved so that its area starts at the canvas's corner;
    // its alpha, blend mode, clip, colour and mask apply when the canvas is shown.
    State inner;
    // An area starting at (30, 40) is shifted by (-30, -40) to begin at the canvas's corner. This
    // matrix also serves as the cache key: a child that moved, turned or scaled is drawn anew.
    inner.matrix = outer.matrix.then(Matrix{1, 0, 0, 1, -area.x, -area.y});
    if (!filter.canvasHolds(inner.matrix) || !backend_.holdsDrawing(*canvas->source())) {
        // Quads still waiting belong to the outer target and would land in the canvas if they were
        // not sent first. The stencil level drops to 0 because the outer mask is applied when the
        // canvas is shown, and it is restored afterwards.
        flush();
        uint8_t level = stencilLevel_;
        stencilLevel_ = 0;
        backend_.beginTargetFrame(*canvas->source(), true);
        inCanvas_ = true;
        states_.push_back(inner);
        child.render(*this);
        flush();
        states_.pop_back();
        backend_.endTargetFrame();
        inCanvas_ = false;
        stencilLevel_ = level;
        filter.canvasDrawn(inner.matrix);
    }

    State shown = outer;
    // The quad's corners are already in stage points, so the object's matrix must not be applied a
    // second time.
    shown.matrix = {};
    states_.push_back(shown);
    QuadVertices q;
    q.position = {Point{area.x, area.y},
                  {area.right(), area.y},
                  {area.x, area.bottom()},
                  {area.right(), area.bottom()}};
    // The canvas is rounded up to whole pixels, so the area may fill only part of it: 10.3 points
    // on an 11 point canvas give u of about 0.94.
    double u = area.width / canvas->width(), v = area.height / canvas->height();
    q.uv = {Point{0, 0}, {u, 0}, {0, v}, {u, v}};
    displacement_ = displacement;
    batchQuad(q, canvas->source().get(), Smoothing::Bilinear);
    // The key holds a raw pointer to the canvas's source, so the quad is drawn now, before later
    // use of the filter can replace or redraw the canvas.
    flush();
    displacement_ = nullptr;
    states_.pop_back();
}

void Batcher::batchQuad(const QuadVertices& quad, const TextureSource* source,
                        Smoothing smoothing) {
    const State& s = states_.back();
    // Plain-colour quads get a fixed smoothing, so a difference that has no effect on them does
    // not split a batch.
    BatchKey key{source,        source ? smoothing : Smoothing::Bilinear,
                 s.blend,       s.clip,
                 s.colorMatrix, displacement_,
                 stencilMode_,  stencilLevel_,
                 s.factors};
    // The flush must come before key_ changes, because the waiting vertices are drawn with the old
    // key.
    if (!vertices_.empty() && (!(key == key_) || vertices_.size() >= maxQuads_ * 4))
        flush();
    key_ = key;
    for (int i = 0; i < 4; ++i) {
        float w = 1;
        Point p = s.is3D ? project(quad.position[i], w) : s.matrix.transform(quad.position[i]);
        // Colours are stored premultiplied: red 255 at alpha 0.5 becomes 128, and so does the
        // alpha byte.
        double a = std::clamp(quad.alpha[i] * s.alpha, 0.0, 1.0);
        uint32_t c = quad.color[i];
        vertices_.push_back({static_cast<float>(p.x), static_cast<float>(p.y), w,
                             static_cast<float>(quad.uv[i].x), static_cast<float>(quad.uv[i].y),
                             channel(c, 16, a), channel(c, 8, a), channel(c, 0, a),
                             static_cast<uint8_t>(a * 255 + 0.5)});
    }
}

// Narrows the top state's clip, so it ends with the matching popState. The clip is the upright box
// around the transformed corners: a 100 unit square turned by 45 degrees clips to a box about 141
// wide. Returns false when nothing is left to draw.
bool Batcher::clipTo(const Rectangle& local) {
    State& s = states_.back();
    Point corners[4] = {{local.x, local.y},
                        {local.right(), local.y},
                        {local.x, local.bottom()},
                        {local.right(), local.bottom()}};
    double l = 0, t = 0, r = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
        float w = 1;
        Point p = s.is3D ? project(corners[i], w) : s.matrix.transform(corners[i]);
        l = i ? std::min(l, p.x) : p.x;
        t = i ? std::min(t, p.y) : p.y;
        r = i ? std::max(r, p.x) : p.x;
        b = i ? std::max(b, p.y) : p.y;
    }
    if (s.clip) {
        l = std::max(l, s.clip->x);
        t = std::max(t, s.clip->y);
        r = std::min(r, s.clip->right());
        b = std::min(b, s.clip->bottom());
    }
    // Clips that do not meet would give a negative size: 80 to 100 inside 0 to 50 leaves l = 80
    // and r = 50, which becomes width 0.
    s.clip = Rectangle{l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
    return !s.clip->isEmpty();
}

Point Batcher::project(Point local, float& w) const {
    Vector3D v = states_.back().matrix3D.transform({local.x, local.y, 0});
    // Points at or behind the eye are pinned just in front of it.
    double depth = std::max(focalLength_ + v.z, focalLength_ * 0.01);
    // With a focal length of 1000, a point at z = 1000 gets scale 0.5 and w = 2, so 100 units from
    // the centre become 50. The pinned depth limits the scale to 100.
    double scale = focalLength_ / depth;
    w = static_cast<float>(1 / scale);
    return {centre_.x + (v.x - centre_.x) * scale, centre_.y + (v.y - centre_.y) * scale};
}

void Batcher::flush() {
    if (vertices_.empty())
        return;
    backend_.drawQuads(key_, vertices_);
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(vertices_.size());
    stats_.quads += static_cast<int>(vertices_.size() / 4);
    vertices_.clear();
}

}  // namespace platform::gpu
