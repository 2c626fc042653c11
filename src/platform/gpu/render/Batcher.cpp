/*
 * Turns a walk over the display tree into draw calls. Objects are entered with pushState() or, for
 * simple leaves, drawLeaf(); their quads are transformed on the CPU into vertices_ and sent by
 * flush() when the batch's identity changes or the buffer is full. Blend, clip, colour matrix and
 * factors live in renderStates_, and objects hold an index into it, so comparing batches stays
 * cheap. Masks draw their shape into the stencil before and after the object, and filters that
 * need it draw the object into a canvas first, then show that as one quad. Anything that changes
 * the target or view port must flush first.
 */
#include "platform/gpu/render/Batcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/filters/DisplacementMapFilter.h"
#include "platform/gpu/texture/Texture.h"
#include "platform/gpu/texture/TextureSource.h"

namespace platform::gpu {

// maxQuads_ is declared before vertices_, so the clamped value is ready to size the buffer. The
// buffer does not grow later, which keeps the pointers from nextQuad() valid.
Batcher::Batcher(RenderBackend& backend, size_t maxQuadsPerBatch)
    : backend_(backend),
      maxQuads_(std::clamp<size_t>(maxQuadsPerBatch, 1, kDefaultMaxQuads)),
      vertices_(maxQuads_ * 4) {
    resetStates();
}

// Leaves one base state with an identity matrix, alpha 1 and index 0, which is why renderStates_
// must start with one entry as well. Setting used_ to 0 discards quads not yet sent, so callers in
// the middle of a frame flush first.
void Batcher::resetStates() {
    states_.assign(1, State{});
    current_ = &states_.back();
    matrices3D_.clear();
    renderStates_.assign(1, RenderState{});
    combined_.clear();
    stencilLevel_ = 0;
    stencilMode_ = BatchKey::Stencil::Test;
    used_ = 0;
}

// Growing the vector may move its elements, so current_ is set again, and a reference to the
// former current state must not be used after a push.
void Batcher::push(const State& state) {
    states_.push_back(state);
    current_ = &states_.back();
}

void Batcher::pop() {
    states_.pop_back();
    current_ = &states_.back();
}

// The index stays valid until resetStates(), but a reference into renderStates_ may not survive
// this call, since adding an entry can move them all.
uint32_t Batcher::intern(const RenderState& state) {
    // A frame has few of them, and most objects share their parent's.
    for (size_t i = renderStates_.size(); i-- > 0;)
        if (renderStates_[i] == state)
            return static_cast<uint32_t>(i);
    renderStates_.push_back(state);
    return static_cast<uint32_t>(renderStates_.size() - 1);
}

void Batcher::beginFrame(const Rectangle& viewPort, double stageWidth, double stageHeight,
                         uint32_t clearColor, double fieldOfView) {
    stats_ = {};
    if (!dry_)
        backend_.beginFrame(viewPort, stageWidth, stageHeight, clearColor);
    placeStage(viewPort, stageWidth, stageHeight, fieldOfView);
}

void Batcher::moveViewPort(const Rectangle& viewPort, double stageWidth, double stageHeight,
                           double fieldOfView) {
    // The waiting quads belong to the old view port, and placeStage() would throw them away.
    flush();
    if (!dry_)
        backend_.moveViewPort(viewPort, stageWidth, stageHeight);
    placeStage(viewPort, stageWidth, stageHeight, fieldOfView);
}

void Batcher::placeStage(const Rectangle& viewPort, double stageWidth, double stageHeight,
                         double fieldOfView) {
    resetStates();
    // The eye looks at the stage's centre from the distance at which the stage's width
    // fills the field of view.
    centre_ = {stageWidth / 2, stageHeight / 2};
    // Backend pixels per stage point: a view port 1600 wide on a stage 800 wide gives 2. Canvases
    // are requested at this scale.
    contentScale_ = stageWidth > 0 && viewPort.width > 0 ? viewPort.width / stageWidth : 1;
    focalLength_ = Stage::focalLength(stageWidth, fieldOfView);
}

RenderStats Batcher::endFrame() {
    flush();
    if (!dry_)
        backend_.endFrame();
    return stats_;
}

void Batcher::beginTargetFrame(TextureSource& target, bool clear) {
    // The centre, focal length and content scale stay as the last placeStage() set them.
    resetStates();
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
    const State& top = *current_;
    State next;
    // Alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25.
    next.alpha = top.alpha * object.alpha();
    // Below a turned container every descendant counts as 3D, flat ones included. The first one
    // lifts the flat parent matrix into 3D, and each such state adds one matrix, which popState()
    // takes off again.
    if (top.is3D || object.is3D()) {
        next.is3D = true;
        Matrix3D parent = top.is3D ? matrices3D_.back() : Matrix3D::from2D(top.matrix);
        matrices3D_.push_back(object.transformationMatrix3D().then(parent));
    } else {
        next.matrix = object.transformationMatrix().then(top.matrix);
    }
    const auto* filter =
        object.filter() ? dynamic_cast<const ColorMatrixFilter*>(object.filter().get()) : nullptr;
    next.renderState = childRenderState(top.renderState, object.blendMode(), filter);
    push(next);
}

uint32_t Batcher::childRenderState(uint32_t inherited, BlendMode blend,
                                   const ColorMatrixFilter* filter) {
    // Blend factors are the object's own; a blend mode and colour filters pass to children.
    const RenderState& parent = renderStates_[inherited];
    // An identity filter counts as none, so it does not break up a batch.
    bool recolours = filter && !filter->isIdentity();
    if (!recolours && drawsAsParent(parent, blend))
        return inherited;
    return ownRenderState(parent, blend, recolours ? filter : nullptr);
}

uint32_t Batcher::ownRenderState(const RenderState& parent, BlendMode blend,
                                 const ColorMatrixFilter* recolour) {
    // A copy, because parent may refer into renderStates_, which intern() can move.
    RenderState own = parent;
    own.factors.reset();
    if (blend != BlendMode::Auto)
        own.blend = blend;
    // Render states compare matrices by address, not by content, so objects with equal matrices in
    // different places do not share a batch.
    if (recolour && parent.colorMatrix) {
        combined_.push_back(ColorMatrixFilter::combine(*parent.colorMatrix, recolour->matrix()));
        own.colorMatrix = &combined_.back();
    } else if (recolour) {
        own.colorMatrix = &recolour->matrix();
    }
    return intern(own);
}

void Batcher::popState() {
    // The base state stays, so current_ has something to point at even after one pop too many.
    if (states_.size() <= 1)
        return;
    if (states_.back().is3D)
        matrices3D_.pop_back();
    pop();
}

void Batcher::setBlendFactors(const BlendFactors& factors) {
    RenderState own = renderStates_[current_->renderState];
    // Goes to the current state only; childRenderState() gives each child a state without factors.
    own.factors = factors;
    current_->renderState = intern(own);
}

void Batcher::drawChild(DisplayObject& child) {
    // Flat leaves skip the stack. Anything with children, a mask, a filter or a 3D parent needs a
    // state that stays in place while more are pushed on it.
    if (!child.isContainer() && !child.mask() && !child.filter() && !current_->is3D) {
        drawLeaf(child);
        return;
    }
    pushState(child);
    if (!child.mask() && !child.filter())
        child.render(*this);
    else if (child.mask() && stencilLevel_ < kMaxMaskDepth)
        drawMasked(child);
    else
        drawFiltered(child);
    popState();
}

void Batcher::drawLeaf(DisplayObject& leaf) {
    const State& parent = *current_;
    // There is a single leaf_, so a leaf's render() must not draw children of its own: a nested
    // leaf would overwrite it. Its is3D stays false because drawChild() sends only flat objects
    // here.
    leaf_.matrix = leaf.transformationMatrix().then(parent.matrix);
    leaf_.alpha = parent.alpha * leaf.alpha();
    const BlendMode blend = leaf.blendMode();
    const RenderState& inherited = renderStates_[parent.renderState];
    leaf_.renderState = drawsAsParent(inherited, blend) ? parent.renderState
                                                        : ownRenderState(inherited, blend, nullptr);
    current_ = &leaf_;
    leaf.render(*this);
    current_ = &states_.back();
}

void Batcher::drawFiltered(DisplayObject& child) {
    // Null when drawMasked() passes on a child that has a mask but no filter.
    DisplayFilter* filter = child.filter().get();
    if (!filter) {
        child.render(*this);
        return;
    }
    auto* d = dynamic_cast<DisplacementMapFilter*>(filter);
    // A displacement filter without a map has nothing to shift by, so its object is drawn
    // directly. Plain colour filters already act through the render state from pushState().
    bool throughCanvas = d ? d->map() != nullptr : filter && filter->cachesOutput();
    // A canvas needs a flat object and cannot be opened inside another one.
    if (throughCanvas && !inCanvas_ && !current_->is3D)
        drawThroughCanvas(child, *filter, d);
    else
        child.render(*this);
}

void Batcher::drawMaskShape(DisplayObject& mask, BatchKey::Stencil mode) {
    flush();
    stencilMode_ = mode;
    // The child's state is current here, so the mask is placed in the child's space. Its render()
    // is called directly, so a mask or canvas filter set on the mask itself plays no part.
    pushState(mask);
    mask.render(*this);
    popState();
    flush();
    stencilMode_ = BatchKey::Stencil::Test;
}

void Batcher::drawMasked(DisplayObject& child) {
    // Holds the mask through both drawings, even if rendering the child replaces it. From level 0,
    // Raise makes the shape 1, the child draws where the stencil equals 1, and Lower returns the
    // shape to 0. The shape must be the same both times, or raised pixels remain.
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
    // A copy, since the pushes below may move the states.
    State outer = *current_;
    Rectangle area = outer.matrix.transformBounds(child.getBounds(&child));
    // A dry frame leaves the canvas as it is, so the next real frame draws it afresh.
    if (area.isEmpty() || dry_) {
        child.render(*this);
        return;
    }
    auto canvas = filter.canvas(area.width, area.height, contentScale_);
    // The object at full strength, moved so that its area starts at the canvas's corner;
    // its alpha, blend mode, clip, colour and mask apply when the canvas is shown.
    State inner;
    // With an area starting at (100, 50), a corner at stage point (100, 50) lands on (0, 0) of the
    // canvas.
    inner.matrix = outer.matrix.then(Matrix{1, 0, 0, 1, -area.x, -area.y});
    // The canvas is drawn again only when it holds a drawing made with another matrix or the
    // backend no longer has its contents.
    if (!filter.canvasHolds(inner.matrix) || !backend_.holdsDrawing(*canvas->source())) {
        // Quads gathered so far belong to the outer target and must go out before it changes.
        flush();
        uint8_t level = stencilLevel_;
        // The object goes into the canvas unmasked; the outer level is restored for the quad that
        // shows it.
        stencilLevel_ = 0;
        backend_.beginTargetFrame(*canvas->source(), true);
        inCanvas_ = true;
        push(inner);
        child.render(*this);
        // Sends the object's quads while the canvas is still the target.
        flush();
        pop();
        backend_.endTargetFrame();
        inCanvas_ = false;
        stencilLevel_ = level;
        filter.canvasDrawn(inner.matrix);
    }

    State shown = outer;
    // The area is already in stage points, so the quad needs no further transform.
    shown.matrix = {};
    push(shown);
    QuadVertices q;
    q.position = {Point{area.x, area.y},
                  {area.right(), area.y},
                  {area.x, area.bottom()},
                  {area.right(), area.bottom()}};
    // Shows only the used part of the canvas: an area 100 wide in a canvas 128 wide ends at u =
    // 0.78125.
    double u = area.width / canvas->width(), v = area.height / canvas->height();
    q.uv = {Point{0, 0}, {u, 0}, {0, v}, {u, v}};
    displacement_ = displacement;
    batchQuad(q, canvas->source().get(), Smoothing::Bilinear);
    // Sent at once, while canvas still holds the source that the batch refers to by a plain
    // pointer.
    flush();
    displacement_ = nullptr;
    pop();
}

void Batcher::place(Vertex* out, const std::array<Point, 4>& corners) const {
    const State& s = *current_;
    if (s.is3D) {
        for (int i = 0; i < 4; ++i) {
            // project() also writes the corner's w, which the flat branch sets to 1.
            Point p = project(corners[i], out[i].w);
            out[i].x = static_cast<float>(p.x);
            out[i].y = static_cast<float>(p.y);
        }
        return;
    }
    const Matrix& m = s.matrix;
    for (int i = 0; i < 4; ++i) {
        out[i].x = static_cast<float>(m.a * corners[i].x + m.c * corners[i].y + m.tx);
        out[i].y = static_cast<float>(m.b * corners[i].x + m.d * corners[i].y + m.ty);
        out[i].w = 1;
    }
}

void Batcher::batchQuad(const QuadVertices& quad, const TextureSource* source,
                        Smoothing smoothing) {
    // Must come before nextQuad(), which counts its four vertices as used straight away; all four
    // have to be filled before the next flush.
    startQuads(source, smoothing);
    Vertex* out = nextQuad();
    place(out, quad.position);
    CornerColours colours = premultiplied(quad, current_->alpha);
    for (int i = 0; i < 4; ++i) {
        out[i].u = static_cast<float>(quad.uv[i].x);
        out[i].v = static_cast<float>(quad.uv[i].y);
        // Copies the four packed colour bytes over the vertex's colour fields, starting at r.
        std::memcpy(&out[i].r, &colours[i], 4);
    }
}

void Batcher::batchQuads(std::span<const LocalQuad> quads, const CornerColours& colours,
                         const TextureSource* source, Smoothing smoothing) {
    startQuads(source, smoothing);
    const State& s = *current_;
    const Matrix& m = s.matrix;
    // The colours go in as given, so the caller must already have applied alpha(). A long span is
    // split by nextQuad(): at the default size, 20,000 quads starting an empty batch go out as
    // 16,383 and 3,617.
    for (const LocalQuad& q : quads) {
        Vertex* out = nextQuad();
        if (s.is3D) {
            place(out,
                  {Point{q.x[0], q.y[0]}, {q.x[1], q.y[1]}, {q.x[2], q.y[2]}, {q.x[3], q.y[3]}});
        } else {
            // The flat case, written out so that it needs no corners built aside.
            for (int i = 0; i < 4; ++i) {
                out[i].x = static_cast<float>(m.a * q.x[i] + m.c * q.y[i] + m.tx);
                out[i].y = static_cast<float>(m.b * q.x[i] + m.d * q.y[i] + m.ty);
                out[i].w = 1;
            }
        }
        for (int i = 0; i < 4; ++i) {
            out[i].u = q.u[i];
            out[i].v = q.v[i];
            std::memcpy(&out[i].r, &colours[i], 4);
        }
    }
}

// The clip is the upright box around the four transformed corners, so a rotated rectangle clips to
// more than its own shape.
bool Batcher::clipTo(const Rectangle& local) {
    State& s = *current_;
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
    RenderState own = renderStates_[s.renderState];
    if (own.clip) {
        l = std::max(l, own.clip->x);
        t = std::max(t, own.clip->y);
        r = std::min(r, own.clip->right());
        b = std::min(b, own.clip->bottom());
    }
    // A clip from 80 to 150 inside one from 0 to 100 leaves 80 to 100. Without overlap the size
    // becomes 0 rather than negative, and the empty clip stays set.
    own.clip = Rectangle{l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
    s.renderState = intern(own);
    return !own.clip->isEmpty();
}

Point Batcher::project(Point local, float& w) const {
    Vector3D v = matrices3D_.back().transform({local.x, local.y, 0});
    // Points at or behind the eye are pinned just in front of it.
    double depth = std::max(focalLength_ + v.z, focalLength_ * 0.01);
    double scale = focalLength_ / depth;
    w = static_cast<float>(1 / scale);
    return {centre_.x + (v.x - centre_.x) * scale, centre_.y + (v.y - centre_.y) * scale};
}

void Batcher::flush() {
    if (used_ == 0)
        return;
    // Taken from batch_, not current_: by the time a batch is sent, the current object is often
    // already the next one.
    const RenderState& state = renderStates_[batch_.renderState];
    BatchKey key{batch_.source,  batch_.smoothing,    state.blend,
                 state.clip,     state.colorMatrix,   batch_.displacement,
                 batch_.stencil, batch_.stencilLevel, state.factors};
    if (!dry_)
        backend_.drawQuads(key, {vertices_.data(), used_});
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(used_);
    stats_.quads += static_cast<int>(used_ / 4);
    used_ = 0;
}

}  // namespace platform::gpu
