/*
 * Holds the state shared by display objects and turns it into drawing. Setters store a value and
 * call invalidate(), which reports the change to the root of the tree. Drawing goes from render(),
 * which applies the transform, to renderSelf(), which picks a path for opacity and effects, and
 * ends in the subclass's paintContent().
 */
#include "platform/classic/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/classic/EffectPasses.h"
#include "platform/classic/Group.h"
#include "platform/classic/Painter.h"
#include "platform/classic/Stage.h"

namespace platform::classic {

namespace {
// An object with effects is drawn through an offscreen buffer; this caps its side so a
// runaway scale cannot ask for gigabytes.
constexpr double kMaxEffectSide = 4096;

std::atomic<int> live{0};
}  // namespace

Node::Node() {
    ++live;
}

Node::~Node() {
    --live;
}

int Node::liveCount() {
    return live.load();
}

void Node::setX(double v) {
    x_ = v;
    invalidate();
}
void Node::setY(double v) {
    y_ = v;
    invalidate();
}
void Node::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
    invalidate();
}
void Node::setScaleX(double v) {
    scaleX_ = v;
    invalidate();
}
void Node::setScaleY(double v) {
    scaleY_ = v;
    invalidate();
}
void Node::setScale(double v) {
    scaleX_ = scaleY_ = v;
    invalidate();
}
void Node::setRotation(double degrees) {
    rotation_ = degrees;
    invalidate();
}
void Node::setAlpha(double v) {
    // std::clamp would let a NaN through, as its comparisons are all false, so NaN becomes 0
    // first.
    alpha_ = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    invalidate();
}
void Node::setVisible(bool v) {
    visible_ = v;
    invalidate();
}
void Node::setEffects(std::vector<Effect> e) {
    effects_ = std::move(e);
    invalidate();
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return n;
}

// Null when the topmost ancestor is not a stage, which is how a detached subtree is recognised.
Stage* Node::stage() {
    return dynamic_cast<Stage*>(root());
}

Matrix Node::localMatrix() const {
    return Matrix::make(scaleX_, scaleY_, rotation_ * std::numbers::pi / 180.0, x_, y_);
}

Matrix Node::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Goes from the inside out, so the nearest parent's transform applies first and the root's own
    // last.
    for (const Node* p = parent_; p; p = p->parent_)
        m = m.concat(p->localMatrix());
    return m;
}

void Node::invalidate() {
    root()->treeChanged();
}

events::EventDispatcher* Node::bubbleParent() const {
    return parent_;
}

void Node::render(Painter& painter) const {
    if (!visible_ || alpha_ <= 0)
        return;
    Matrix m = localMatrix();
    // Cairo stops drawing altogether after a flat matrix; such an object shows nothing.
    if (!m.invertible())
        return;
    // The save and restore pair keeps this transform from reaching the siblings drawn next.
    cairo_save(painter.cr);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(painter.cr, &cm);
    renderSelf(painter);
    cairo_restore(painter.cr);
}

void Node::renderSelf(Painter& painter) const {
    if (!effects_.empty()) {
        renderWithEffects(painter);
    } else if (alpha_ < 1) {
        // The content is flattened first and faded once. Fading two overlapping opaque children
        // separately at 0.5 would cover their overlap by 0.75 instead.
        cairo_push_group(painter.cr);
        paintContent(painter);
        cairo_pop_group_to_source(painter.cr);
        cairo_paint_with_alpha(painter.cr, alpha_);
    } else {
        paintContent(painter);
    }
}

// Effects work on pixels, in device space: the object is drawn alone into a buffer large
// enough for what the effects add around it, the passes run, and the buffer is laid down.
void Node::renderWithEffects(Painter& painter) const {
    Matrix device = painter.matrix();
    Rect area = device.apply(contentBounds());
    if (area.empty())
        return;
    // Margins add up, because each pass also spreads what the one before it drew.
    for (const auto& e : effects_) {
        Point m = effectMargin(e);
        area = area.expanded(m.x, m.y);
    }
    // Rounds outwards to whole pixels: an area from 10.4 to 20.2 gives left 10 and width 21 - 10 =
    // 11. Beyond the cap, the right and bottom parts are cut off.
    double left = std::floor(area.x), top = std::floor(area.y);
    int w = static_cast<int>(std::min(kMaxEffectSide, std::ceil(area.right()) - left));
    int h = static_cast<int>(std::min(kMaxEffectSide, std::ceil(area.bottom()) - top));
    media::PixelBuffer layer(w, h);
    SurfacePtr surface = surfaceFromBuffer(layer);
    {
        ContextPtr cr(cairo_create(surface.get()));
        Painter inner{cr.get(), painter.quality, painter.smoothing};
        // Shifts device space so that (left, top) lands on the layer's first pixel.
        inner.setMatrix(device.concat(Matrix::translation(-left, -top)));
        paintContent(inner);
    }
    // The surface holds its own copy of the pixels, so the drawing must be brought back before the
    // passes run.
    copySurfaceToBuffer(surface.get(), layer);
    for (const auto& e : effects_)
        applyEffect(layer, e);
    SurfacePtr result = surfaceFromBuffer(layer);
    cairo_save(painter.cr);
    // The layer is already in device pixels; the current matrix would transform it a second time.
    cairo_identity_matrix(painter.cr);
    cairo_set_source_surface(painter.cr, result.get(), left, top);
    cairo_paint_with_alpha(painter.cr, alpha_);
    cairo_restore(painter.cr);
}

}  // namespace platform::classic
