#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classic/Node.h"

namespace platform::classic {

/// A container of children drawn in order (the last on top), found by index or name.
class Group : public Node {
public:
    Group() = default;
    /// Children that outlive their container (held elsewhere) are left without a parent.
    ~Group() override;
    std::string className() const override { return "platform::classic::Group"; }

    /// Adds a child on top; a child of another container moves here. A child that comes
    /// onto a stage's tree, and each of its descendants, then hears "addedToStage"; one that
    /// leaves it hears "removedFromStage" once it is out.
    void addChild(std::shared_ptr<Node> child);
    /// Inserts at an index, clamped to 0..numChildren.
    void addChildAt(std::shared_ptr<Node> child, int index);
    /// Removes a child and hands it back; null when it is not a child of this container.
    std::shared_ptr<Node> removeChild(Node* child);
    /// Removes the child at an index; null when the index is out of range.
    std::shared_ptr<Node> removeChildAt(int index);
    void removeChildren();
    /// Moves a child to an index, keeping the order of the others.
    void setChildIndex(Node* child, int index);

    int numChildren() const { return static_cast<int>(children_.size()); }
    /// The child at an index; null when out of range.
    std::shared_ptr<Node> getChildAt(int index) const;
    /// The first child of that name; null when none.
    std::shared_ptr<Node> getChildByName(const std::string& name) const;
    /// The index of a child, or -1.
    int getChildIndex(const Node* child) const;
    bool contains(const Node* node) const;

    /// Whether children may be mouse targets; when not, hits on them go to this container.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Rect contentBounds() const override;
    bool hitContent(Point local) const override;
    bool interactive() const override { return true; }

    /// The object that receives a mouse event at a point of parent coordinates: topmost
    /// first, skipping invisible objects and those that take no mouse input. `hit` tells
    /// whether anything was drawn there at all.
    Node* findTarget(Point inParent, bool& hit);

protected:
    void paintContent(Painter& painter) const override;

private:
    /// Sends a stage event to an object and all its descendants, over a snapshot.
    static void tellSubtree(Node& top, const char* type);

    std::vector<std::shared_ptr<Node>> children_;
    bool mouseChildren_ = true;
};

}  // namespace platform::classic
