#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/display/DisplayObject.h"

namespace platform::gpu {

/// A display object with children, drawn in child order (the last on top). Children are
/// owned here; removing one hands it back to the caller.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() { container_ = true; }
    ~DisplayObjectContainer() override;

    std::string className() const override { return "platform.gpu.DisplayObjectContainer"; }

    /// Adds on top; a child that has a parent leaves it first. Returns the child.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    /// Adds at an index in [0, numChildren]; other indices are logged and ignored.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    /// Removes a child and returns it (null when it is not a child here).
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    /// Removes the children in [begin, end] (end -1: to the last), keeping the others' order.
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    int numChildren() const { return static_cast<int>(children_.size()); }
    /// The child at an index, or null outside [0, numChildren).
    DisplayObject* getChildAt(int index) const;
    /// The first child with the name, or null.
    DisplayObject* getChildByName(const std::string& name) const;
    /// The index of a child, or -1.
    int getChildIndex(const DisplayObject* child) const;
    /// Moves a child to an index in [0, numChildren).
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    /// True for this object and all its descendants.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    /// Children show, and are hit, only inside this rectangle of the container's own space.
    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> rect);

    /// When false, hit tests do not look at the children.
    bool touchableChildren() const { return touchableChildren_; }
    void setTouchableChildren(bool v) { touchableChildren_ = v; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local, bool forTouch) override;
    void render(Batcher& batcher) override;
    void dispose() override;

    /// Sends a fresh event made by make() to this object and every descendant that listens
    /// for the type, over a snapshot of the tree taken first.
    void broadcastEvent(const std::string& type,
                        const std::function<std::unique_ptr<events::Event>()>& make);

protected:
    void updateFrameListings(Stage* stage) override;

private:
    void detach(const std::shared_ptr<DisplayObject>& child, bool wasOnStage, bool dispose);
    void collect(std::vector<std::shared_ptr<DisplayObject>>& out, const std::string& type);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool touchableChildren_ = true;
    std::optional<Rectangle> clipRect_;
};

}  // namespace platform::gpu
