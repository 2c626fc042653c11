/*
 * Keeps an ordered list of children, reports changes to it through events, and answers bounds, hit
 * tests and drawing by walking it. Insertion goes through addChildAt; removal edits the list first
 * and then finishes in detach, which sends the events and clears the back-pointer. Listeners run
 * in the middle of these steps and may change the tree again, so parents and stages are read
 * afresh after a dispatch. Drawing walks the list forwards and hit testing backwards, so that the
 * child on top is hit first.
 */
#include "platform/gpu/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/gpu/display/MaskShape.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/geom/TurnedSpace.h"
#include "platform/gpu/render/Batcher.h"
#include "platform/runtime/Log.h"

namespace platform::gpu {

using runtime::Log;

namespace {

/// Dispatches a non-bubbling event to a subtree, parents first.
void broadcast(DisplayObject& object, const char* type) {
    // A container gathers its listening descendants itself; a plain object needs just one
    // dispatch.
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
        c->broadcastEvent(type, [type] { return std::make_unique<events::Event>(type); });
    } else {
        events::Event e(type);
        object.dispatchEvent(e);
    }
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may live on through other shared pointers, so their plain back-pointers are cleared
    // before they dangle. No events are sent.
    for (auto& c : children_)
        c->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(
    std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(
    std::shared_ptr<DisplayObject> child, int index) {
    if (!child || child.get() == this)
        return child;
    // Putting an ancestor under its own descendant would close a loop that walks along the
    // parents, such as contains, might never leave.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this)) {
        Log::debug("DisplayObjectContainer: an object cannot be added to its own descendant");
        return child;
    }
    // A child already here is only moved, without events. The list does not grow, so the index
    // stops at the last slot: with 3 children, 3 becomes 2. A negative index is turned down by
    // setChildIndex.
    if (child->parent_ == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child;
    }
    if (index < 0 || index > numChildren()) {
        Log::debug("DisplayObjectContainer: addChildAt index " + std::to_string(index) +
                   " out of range");
        return child;
    }
    if (child->parent_) {
        child->parent_->removeChild(child.get());
        // A removed listener may have changed this list meanwhile.
        index = std::min(index, numChildren());
    }
    // List and back-pointer are both set before the first event, so that listeners find the child
    // in place and ADDED bubbles through the new ancestors.
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->markDirty(LocalTransform);
    child->dispatchEventWith(ADDED, true);
    // The parent is checked again because an ADDED listener may have taken the child away or moved
    // it to another container.
    if (stage() && child->parent_ == this)
        broadcast(*child, ADDED_TO_STAGE);
    // Where the child is now: a listener may have moved it on.
    if (Stage* s = child->stage())
        child->updateFrameListings(s);
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child,
                                                                   bool dispose) {
    // A stranger has index -1, for which removeChildAt returns null.
    return removeChildAt(getChildIndex(child), dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren())
        return nullptr;
    auto child = children_[index];
    // Noted before any event runs, since a listener could move this container on or off a stage.
    bool onStage = stage() != nullptr;
    children_.erase(children_.begin() + index);
    detach(child, onStage, dispose);
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    // The end is inclusive, and -1 or anything past the last child means the last one. With 5
    // children, (1, -1) covers 1 to 4. On an empty list end becomes -1, and the begin > end check
    // returns.
    if (end < 0 || end >= numChildren())
        end = numChildren() - 1;
    if (begin < 0)
        begin = 0;
    if (begin > end)
        return;
    // One erase keeps the removal linear however many go.
    std::vector<std::shared_ptr<DisplayObject>> gone(children_.begin() + begin,
                                                     children_.begin() + end + 1);
    children_.erase(children_.begin() + begin, children_.begin() + end + 1);
    bool onStage = stage() != nullptr;
    // The whole range has left the list before the first event, yet each child names this parent
    // until its own turn in detach.
    for (auto& child : gone)
        detach(child, onStage, dispose);
}

void DisplayObjectContainer::detach(const std::shared_ptr<DisplayObject>& child, bool wasOnStage,
                                    bool dispose) {
    // Events run while the child still names this parent, so bubbling reaches the old
    // ancestors; the list itself no longer holds it.
    child->dispatchEventWith(REMOVED, true);
    if (wasOnStage)
        broadcast(*child, REMOVED_FROM_STAGE);
    // A listener may have given the child a new parent during the events, and that one must not be
    // wiped.
    if (child->parent_ == this)
        child->parent_ = nullptr;
    // The stage is asked for again: null takes the child off the enter-frame list, while a child
    // that a listener put back on a stage is listed there.
    if (wasOnStage)
        child->updateFrameListings(child->stage());
    markDirty(Vertices);
    // Comes last, because disposing releases the listeners that the events above have to reach.
    if (dispose)
        child->dispose();
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        return nullptr;
    return children_[index].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& name) const {
    // Looks at direct children only; DisplayTreeDump::findByName searches a whole subtree.
    for (const auto& c : children_)
        if (c->name() == name)
            return c.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child)
            return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0 || index < 0 || index >= numChildren()) {
        Log::debug("DisplayObjectContainer: setChildIndex with a stranger or a bad index");
        return;
    }
    if (old == index)
        return;
    auto first = children_.begin();
    // Rotating moves one child and shifts those in between by one place, keeping their order. From
    // A B C D, moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (old < index)
        std::rotate(first + old, first + old + 1, first + index + 1);
    else
        std::rotate(first + index, first + old, first + old + 1);
    markDirty(Vertices);
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0)
        return;
    std::swap(children_[ia], children_[ib]);
    markDirty(Vertices);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Climbing from the object costs only its depth, where a search downwards could visit the
    // whole subtree. Null gives false.
    for (; object; object = object->parent())
        if (object == this)
            return true;
    return false;
}

void DisplayObjectContainer::setClipRect(std::optional<Rectangle> rect) {
    clipRect_ = rect;
    markDirty(Vertices);
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    if (clipRect_) {
        // What shows is at most the clip; children reaching beyond it do not count.
        Rectangle clip = turned_space::bounds(*this, *clipRect_, targetSpace);
        if (children_.empty())
            return clip;
        Rectangle inner = children_.front()->getBounds(targetSpace);
        for (size_t i = 1; i < children_.size(); ++i)
            inner = inner.united(children_[i]->getBounds(targetSpace));
        // The overlap of both boxes: children from x 0 to 100 and a clip from 80 to 150 give x 80
        // and width 20. When they lie apart, the difference is negative and the size becomes 0.
        double l = std::max(inner.x, clip.x), t = std::max(inner.y, clip.y);
        double r = std::min(inner.right(), clip.right()),
               b = std::min(inner.bottom(), clip.bottom());
        return {l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
    }
    if (children_.empty()) {
        // An empty container has no extent but still has a place: its origin, carried into the
        // target space.
        Point p = getTransformationMatrix(targetSpace).transform({0, 0});
        return {p.x, p.y, 0, 0};
    }
    // Starting from a real child keeps a made-up rectangle at the origin out of the union.
    Rectangle r = children_.front()->getBounds(targetSpace);
    for (size_t i = 1; i < children_.size(); ++i)
        r = r.united(children_[i]->getBounds(targetSpace));
    return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local, bool forTouch) {
    // The flags count for touches only. The container never returns itself: the result comes from
    // a child or is null.
    if (forTouch && (!visible() || !touchable() || !touchableChildren_))
        return nullptr;
    if (clipRect_ && !clipRect_->contains(local.x, local.y))
        return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject& child = **it;
        if (forTouch && !child.hasVisibleArea())
            continue;
        // A turned child's plane is met by the eye's ray through the point.
        Point p = child.is3D() ? turned_space::fromRoot(child, turned_space::toRoot(*this, local))
                               : child.transformationMatrix().inverted().transform(local);
        // A masked child is hit only inside its mask's shape.
        if (const auto& mask = child.mask();
            mask && !maskCovers(*mask, mask->transformationMatrix().inverted().transform(p)))
            continue;
        // A miss goes on to the sibling beneath, so a child's empty areas let lower ones be hit.
        if (DisplayObject* hit = child.hitTest(p, forTouch))
            return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::render(Batcher& batcher) {
    if (clipRect_ && !batcher.clipTo(*clipRect_))
        return;
    // Drawing changes no tree; the size is read each time all the same.
    for (size_t i = 0; i < children_.size(); ++i) {
        DisplayObject& child = *children_[i];
        // A child that fails this check is skipped together with its whole subtree.
        if (child.hasVisibleArea())
            batcher.drawChild(child);
    }
}

void DisplayObjectContainer::updateFrameListings(Stage* stage) {
    DisplayObject::updateFrameListings(stage);
    for (auto& c : children_)
        c->updateFrameListings(stage);
}

void DisplayObjectContainer::dispose() {
    // Children are disposed where they are: this loop neither detaches them nor empties the list.
    for (auto& c : children_)
        c->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::broadcastEvent(
    const std::string& type, const std::function<std::unique_ptr<events::Event>()>& make) {
    // The shared pointers keep each target alive until the loop ends, whatever the listeners
    // remove. A target that leaves the tree midway is still sent its event.
    std::vector<std::shared_ptr<DisplayObject>> targets;
    collect(targets, type);
    for (auto& t : targets) {
        auto event = make();
        t->dispatchEvent(*event);
    }
}

void DisplayObjectContainer::collect(std::vector<std::shared_ptr<DisplayObject>>& out,
                                     const std::string& type) {
    // Parents go in ahead of their children, which sets the order of a broadcast. A listening
    // container must already be owned by a shared pointer, or shared_from_this throws.
    if (hasEventListener(type))
        out.push_back(shared_from_this());
    for (auto& c : children_) {
        // A container is entered even when it does not listen itself, since its descendants may.
        if (auto* sub = dynamic_cast<DisplayObjectContainer*>(c.get()))
            sub->collect(out, type);
        else if (c->hasEventListener(type))
            out.push_back(c);
    }
}

}  // namespace platform::gpu
