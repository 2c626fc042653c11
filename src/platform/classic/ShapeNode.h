#pragma once

#include "platform/classic/Drawing.h"
#include "platform/classic/Node.h"

namespace platform::classic {

/// A vector shape: draws its drawing list. Hits fall on what is filled or stroked.
class ShapeNode : public Node {
public:
    std::string className() const override { return "platform::classic::ShapeNode"; }

    /// The drawing list; call changed() after editing it through this reference.
    Drawing& drawing() { return drawing_; }
    const Drawing& drawing() const { return drawing_; }
    /// Tells the tree that the drawing was edited.
    void changed() { invalidate(); }

    Rect contentBounds() const override { return drawing_.bounds(); }
    bool hitContent(Point local) const override { return drawing_.hits(local); }

protected:
    void paintContent(Painter& painter) const override { drawing_.replay(painter); }

private:
    Drawing drawing_;
};

}  // namespace platform::classic
