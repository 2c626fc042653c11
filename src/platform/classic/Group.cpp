/*
 * Keeps an ordered child list and the raw parent pointers that mirror it. Structural changes
 * update both sides before they call invalidate() and send stage events, because a listener may
 * change the tree again. Painting walks the list forwards, while the mouse search walks it
 * backwards so that the topmost child is tried first.
 */
#include "platform/classic/Group.h"

#include <algorithm>
#include <string_view>

#include "platform/classic/Painter.h"
#include "platform/classic/Stage.h"
#include "platform/classic/StageEvents.h"

namespace platform::classic {

// Children held elsewhere live on, and their raw back pointers would otherwise dangle.
Group::~Group() {
    for (auto& c : children_)
        c->parent_ = nullptr;
}

void Group::addChild(std::shared_ptr<Node> child) {
    addChildAt(std::move(child), numChildren());
}

void Group::addChildAt(std::shared_ptr<Node> child, int index) {
    if (!child || child.get() == this)
        return;
    // A container added into its own subtree would make a cycle.
    for (Node* p = this; p; p = p->parent_)
        if (p == child.get())
            return;
    if (child->parent_)
        child->parent_->removeChild(child.get());
    // Clamped only now, because the removal above may have shrunk this same list. With three
    // children, re-adding the first through addChild passes 3; two remain, so the clamp gives 2,
    // the end.
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    children_.insert(children_.begin() + index, child);
    invalidate();
    if (stage())
        tellSubtree(*child, stage_events::ADDED_TO_STAGE);
}

// For a node that is not a child the index is -1, which removeChildAt answers with null.
std::shared_ptr<Node> Group::removeChild(Node* child) {
    return removeChildAt(getChildIndex(child));
}

std::shared_ptr<Node> Group::removeChildAt(int index) {
    if (index < 0 || index >= numChildren())
        return nullptr;
    bool onStage = stage() != nullptr;
    auto child = children_[index];
    children_.erase(children_.begin() + index);
    // Must come before the event: tellSubtree sends a removal only to nodes whose stage() is null
    // by then.
    child->parent_ = nullptr;
    invalidate();
    if (onStage)
        tellSubtree(*child, stage_events::REMOVED_FROM_STAGE);
    return child;
}

void Group::removeChildren() {
    bool onStage = stage() != nullptr;
    // The moved list keeps the children alive until their events are sent, while listeners already
    // see an empty container.
    auto gone = std::move(children_);
    children_.clear();
    for (auto& c : gone)
        c->parent_ = nullptr;
    invalidate();
    if (onStage)
        for (auto& c : gone)
            tellSubtree(*c, stage_events::REMOVED_FROM_STAGE);
}

void Group::tellSubtree(Node& top, const char* type) {
    // The list grows while it is scanned: top, then its children, then theirs. The loop uses an
    // index because inserting invalidates iterators. Shared pointers keep the nodes alive if a
    // listener drops them.
    std::vector<std::shared_ptr<Node>> all{top.shared_from_this()};
    for (size_t i = 0; i < all.size(); ++i)
        if (auto* g = dynamic_cast<Group*>(all[i].get()))
            all.insert(all.end(), g->children_.begin(), g->children_.end());
    // A listener may move objects on or off the stage meanwhile; they hear only what holds.
    bool adding = std::string_view(type) == stage_events::ADDED_TO_STAGE;
    for (auto& n : all)
        if ((n->stage() != nullptr) == adding)
            n->dispatchEventWith(type);
}

void Group::setChildIndex(Node* child, int index) {
    int from = getChildIndex(child);
    if (from < 0)
        return;
    auto keep = children_[from];
    children_.erase(children_.begin() + from);
    // The index counts places after the child is taken out: in A B C D, moving A to 2 gives B C A
    // D.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(keep));
    invalidate();
}

std::shared_ptr<Node> Group::getChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        return nullptr;
    return children_[index];
}

std::shared_ptr<Node> Group::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name)
            return c;
    return nullptr;
}

int Group::getChildIndex(const Node* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child)
            return static_cast<int>(i);
    return -1;
}

bool Group::contains(const Node* node) const {
    for (const Node* n = node; n; n = n->parent_)
        if (n == this)
            return true;
    return false;
}

Rect Group::contentBounds() const {
    Rect r;
    for (const auto& c : children_)
        if (c->visible())
            r = r.united(c->bounds());
    return r;
}

bool Group::hitContent(Point local) const {
    // Mouse switches play no part here; this asks only whether something visible covers the point.
    for (const auto& c : children_)
        if (c->visible() && c->hitContent(c->localMatrix().inverted().apply(local)))
            return true;
    return false;
}

// Converts the point into own coordinates, then tries the children. The first target found ends
// the search. Null with `hit` set means that something is drawn there but takes no mouse input, so
// a calling container goes on to its lower children.
Node* Group::findTarget(Point inParent, bool& hit) {
    hit = false;
    if (!visible())
        return nullptr;
    Point local = localMatrix().inverted().apply(inParent);
    if (!mouseChildren_) {
        hit = hitContent(local);
        return hit && mouseEnabled() ? this : nullptr;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Node& child = **it;
        bool childHit = false;
        if (auto* group = dynamic_cast<Group*>(&child)) {
            // A container that takes no mouse input lets hits through to what lies below.
            if (Node* target = group->findTarget(local, childHit))
                return target;
        } else if (child.visible()) {
            childHit = child.hitContent(child.localMatrix().inverted().apply(local));
            if (childHit && child.interactive() && child.mouseEnabled())
                return &child;
            // Shapes and bitmaps are part of their container: the hit is its own.
            if (childHit && !child.interactive() && mouseEnabled())
                return this;
        }
        hit = hit || childHit;
    }
    return nullptr;
}

void Group::paintContent(Painter& painter) const {
    for (const auto& c : children_)
        c->render(painter);
}

}  // namespace platform::classic
