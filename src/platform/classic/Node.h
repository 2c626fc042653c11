#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classic/Effects.h"
#include "platform/classic/Matrix.h"
#include "platform/events/EventDispatcher.h"

namespace platform::classic {

class Group;
class Stage;
struct Painter;

/// An object of the classic display tree: position, scale, rotation, opacity, visibility,
/// effects and mouse switches. Owned by its parent; the parent pointer is a plain back
/// reference, cleared when the object is removed.
class Node : public events::EventDispatcher, public std::enable_shared_from_this<Node> {
public:
    Node();
    ~Node() override;

    /// Objects of the classic tree that exist now, for tests of clean-up.
    static int liveCount();

    /// The qualified class name, for rules that read the class of an object.
    virtual std::string className() const = 0;

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    /// Rotation in degrees, clockwise.
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    const std::string& name() const { return name_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setRotation(double degrees);
    /// Opacity, clamped to 0..1.
    void setAlpha(double v);
    void setVisible(bool v);
    void setName(std::string n) { name_ = std::move(n); }

    /// Whether the object itself receives mouse events (children are governed by their own).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    /// Shows the hand cursor while the mouse is over the object or its children.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    const std::vector<Effect>& effects() const { return effects_; }
    void setEffects(std::vector<Effect> e);

    Group* parent() const { return parent_; }
    /// The root of the tree this object is in, or the stage when that root is one.
    Node* root();
    Stage* stage();

    /// Position, scale and rotation as a matrix from own to parent coordinates.
    Matrix localMatrix() const;
    /// From own coordinates to the root's.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

    /// What the object draws, in its own coordinates (effects not included).
    virtual Rect contentBounds() const = 0;
    /// The content bounds in the parent's coordinates.
    Rect bounds() const { return localMatrix().apply(contentBounds()); }
    double width() const { return bounds().width; }
    double height() const { return bounds().height; }

    /// Whether the drawing covers a point of own coordinates (the shape, not only its box).
    virtual bool hitContent(Point local) const { return contentBounds().contains(local); }
    /// Objects that can be the target of mouse events; shapes and bitmaps pass their hits
    /// on to their container.
    virtual bool interactive() const { return false; }

    /// Draws the object with its own transform, opacity and effects.
    void render(Painter& painter) const;
    /// Draws the object with its opacity and effects but without its own transform (what
    /// drawing an object into a canvas takes).
    void renderSelf(Painter& painter) const;

protected:
    /// Draws the content in own coordinates.
    virtual void paintContent(Painter& painter) const = 0;
    /// Marks the tree as changed, so the stage draws again.
    void invalidate();
    /// Called on the root when something in its tree changed.
    virtual void treeChanged() {}
    events::EventDispatcher* bubbleParent() const override;

private:
    friend class Group;
    void renderWithEffects(Painter& painter) const;

    Group* parent_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool buttonMode_ = false;
    std::string name_;
    std::vector<Effect> effects_;
};

}  // namespace platform::classic
