/*
 * Keeps the placement, look and tree links of one display object. Changes go through markDirty,
 * which records what changed, tells the filters whose content it touches and asks the stage for a
 * redraw. The local matrix is composed from the parts when needed, and conversions between spaces
 * chain such matrices up to the root. Frame listeners are tracked per stage, so the listing is
 * worked out again when listeners change.
 */
#include "platform/gpu/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gpu/anim/EnterFrameList.h"
#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/geom/TurnedSpace.h"

namespace platform::gpu {

namespace {
// Counted without a lock, so objects must be made and destroyed on one thread.
int gLiveObjects = 0;
}

DisplayObject::DisplayObject() {
    ++gLiveObjects;
}

DisplayObject::~DisplayObject() {
    // A listed object is held by its stage's tree; this covers one that is not shared.
    if (frameList_)
        frameList_->remove(*this);
    --gLiveObjects;
}

int DisplayObject::liveCount() {
    return gLiveObjects;
}

void DisplayObject::setTransformPart(double& field, double v) {
    if (field == v)
        return;
    field = v;
    markDirty(LocalTransform);
}

void DisplayObject::setScale(double v) {
    setScaleX(v);
    setScaleY(v);
}

void DisplayObject::setRotation(double radians) {
    constexpr double pi = std::numbers::pi;
    // Full turns are dropped so that tweens between two angles take the short way.
    double r = std::remainder(radians, 2 * pi);
    // remainder gives -pi to pi, so 3/2 pi becomes -1/2 pi. Folding -pi into pi leaves a half turn
    // a single value, and setting it again changes nothing.
    if (r == -pi)
        r = pi;
    setTransformPart(rotation_, r);
}

void DisplayObject::setAlpha(double v) {
    v = std::clamp(v, 0.0, 1.0);
    if (alpha_ == v)
        return;
    alpha_ = v;
    markDirty(Colour);
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v)
        return;
    visible_ = v;
    // Marked as Colour, not LocalTransform, so that the object's own filter is told as well.
    markDirty(Colour);
}

void DisplayObject::setBlendMode(BlendMode m) {
    if (blendMode_ == m)
        return;
    blendMode_ = m;
    markDirty(Colour);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    // An object cannot mask itself; such a call leaves the present mask in place.
    if (mask.get() == this)
        return;
    mask_ = std::move(mask);
    markDirty(Vertices);
}

void DisplayObject::setFilter(std::shared_ptr<DisplayFilter> filter) {
    // A filter taken off stops hearing of changes, so what it kept cannot be trusted later.
    if (filter_ && filter_ != filter)
        filter_->contentChanged();
    filter_ = std::move(filter);
    // The new filter is already in filter_, so this mark also tells it that its content has
    // changed.
    markDirty(Colour);
}

double DisplayObject::width() const {
    return getBounds(parent_).width;
}

double DisplayObject::height() const {
    return getBounds(parent_).height;
}

void DisplayObject::setWidth(double v) {
    // Scaled from the current size; an object scaled to nothing starts again from scale 1.
    if (scaleX_ == 0)
        setScaleX(1);
    // At scale 2 and 100 wide, a width of 50 gives 50 / 100 * 2 = 1. An object without any width
    // has nothing to scale, so its scale is left alone.
    double actual = width();
    if (actual != 0)
        setScaleX(v / actual * scaleX_);
}

void DisplayObject::setHeight(double v) {
    if (scaleY_ == 0)
        setScaleY(1);
    double actual = height();
    if (actual != 0)
        setScaleY(v / actual * scaleY_);
}

void DisplayObject::composeMatrix() const {
    matrix_ = Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_, pivotX_, pivotY_);
    // Only this bit is cleared; the others still stand for changes the matrix does not cover.
    dirty_ &= ~LocalTransform;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this)
        return {};
    // A null target means the root, so it must not match the null parent of an object that has
    // none.
    if (targetSpace == parent_ && parent_)
        return transformationMatrix();

    Matrix toRoot;
    for (const DisplayObject* o = this; o->parent_; o = o->parent_)
        toRoot = toRoot.then(o->transformationMatrix());
    if (!targetSpace)
        return toRoot;

    // Up to the common root, then down by the inverse. With plain offsets, an object at x 10 in a
    // container at 100, seen from a container at 30, is at 110 - 30 = 80.
    Matrix targetToRoot;
    for (const DisplayObject* o = targetSpace; o->parent_; o = o->parent_)
        targetToRoot = targetToRoot.then(o->transformationMatrix());
    return toRoot.then(targetToRoot.inverted());
}

Point DisplayObject::localToGlobal(Point local) const {
    // A turn under perspective does not fit a flat matrix, so such chains are converted by
    // turned_space.
    if (turned_space::turnedBetween(*this, nullptr))
        return turned_space::toRoot(*this, local);
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    if (turned_space::turnedBetween(*this, nullptr))
        return turned_space::fromRoot(*this, global);
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

DisplayObject* DisplayObject::hitTest(Point local, bool forTouch) {
    // Hidden or untouchable objects are passed over only for touches; other tests still find them.
    if (forTouch && (!visible_ || !touchable_))
        return nullptr;
    return getBounds(this).contains(local.x, local.y) ? this : nullptr;
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const {
    return root()->asStage();
}

void DisplayObject::removeFromParent(bool dispose) {
    // Without a parent nothing happens, and the dispose request is not carried out either.
    if (parent_)
        parent_->removeChild(this, dispose);
}

void DisplayObject::dispose() {
    disposed_ = true;
    removeEventListeners();
}

events::EventDispatcher* DisplayObject::bubbleParent() const {
    return parent_;
}

void DisplayObject::listenersChanged(const std::string& type) {
    // An empty type is taken as a change that may include ENTER_FRAME.
    if (type.empty() || type == ENTER_FRAME)
        updateFrameListing(stage());
}

void DisplayObject::updateFrameListing(Stage* stage) {
    EnterFrameList* list =
        stage && hasEventListener(ENTER_FRAME) ? &stage->frameListeners_ : nullptr;
    // Does nothing when the object is already listed where it belongs. On a move between stages it
    // leaves the old list before joining the new one.
    if (list == frameList_)
        return;
    if (frameList_)
        frameList_->remove(*this);
    if (list)
        list->add(*this);
}

void DisplayObject::markDirty(uint32_t bits) {
    dirty_ |= bits;
    // What a filter keeps of a subtree goes stale with any change inside it; the object's
    // own placement is not inside, the batcher compares it. One walk finds the stage too.
    if (bits != LocalTransform && filter_)
        filter_->contentChanged();
    // Filters further up are told even of a pure move, since this object's placement is part of
    // their content. Off the stage, the walk ends without a redraw request.
    DisplayObject* top = this;
    for (; top->parent_; top = top->parent_)
        if (top->parent_->filter_)
            top->parent_->filter_->contentChanged();
    if (Stage* s = top->asStage())
        s->setRequiresRedraw();
}

}  // namespace platform::gpu
