#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/gpu/filters/DisplayFilter.h"
#include "platform/gpu/geom/Matrix.h"
#include "platform/gpu/geom/Matrix3D.h"
#include "platform/gpu/geom/Point.h"
#include "platform/gpu/geom/Rectangle.h"
#include "platform/gpu/render/BlendMode.h"

namespace platform::gpu {

class DisplayObjectContainer;
class Batcher;
class EnterFrameList;
class Stage;

/// A node of the GPU display tree. Its parent owns it through a shared pointer; the parent
/// pointer here is a plain back-pointer. Events bubble along parents.
class DisplayObject : public events::EventDispatcher,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";

    /// What changed since it was last used; setters only set bits.
    enum Dirty : uint32_t { LocalTransform = 1, Colour = 2, Vertices = 4 };

    DisplayObject();
    ~DisplayObject() override;

    /// The qualified class name, as the display-tree dump shows it.
    virtual std::string className() const { return "platform.gpu.DisplayObject"; }

    double x() const { return x_; }
    void setX(double v) { setTransformPart(x_, v); }
    double y() const { return y_; }
    void setY(double v) { setTransformPart(y_, v); }
    double scaleX() const { return scaleX_; }
    /// A negative scale mirrors the object.
    void setScaleX(double v) { setTransformPart(scaleX_, v); }
    double scaleY() const { return scaleY_; }
    void setScaleY(double v) { setTransformPart(scaleY_, v); }
    /// Sets both scales.
    void setScale(double v);
    double pivotX() const { return pivotX_; }
    void setPivotX(double v) { setTransformPart(pivotX_, v); }
    double pivotY() const { return pivotY_; }
    void setPivotY(double v) { setTransformPart(pivotY_, v); }
    /// Rotation in radians, kept within [-π, π].
    double rotation() const { return rotation_; }
    void setRotation(double radians);
    double alpha() const { return alpha_; }
    /// Opacity, clamped to [0, 1].
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    /// On the desktop the pointer shows the hand cursor while it hovers over this object or
    /// its children.
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m);
    /// A shape that the object and its children show through, in the object's own space;
    /// it is drawn only as a mask (transparent texture pixels are outside). Needs a stencil
    /// buffer.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    /// The filter of the object and its children (colour matrix or displacement), or null.
    /// Set it again after adjusting it, so that the change is drawn.
    const std::shared_ptr<DisplayFilter>& filter() const { return filter_; }
    void setFilter(std::shared_ptr<DisplayFilter> filter);

    /// Width and height of the bounds in the parent's space; setting them scales (a
    /// nine-slice image resizes instead).
    double width() const;
    virtual void setWidth(double v);
    double height() const;
    virtual void setHeight(double v);

    /// The bounds in the space of targetSpace (the root when null), rotation included.
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
    /// The local transformation: from this object's space to its parent's.
    const Matrix& transformationMatrix() const {
        if (dirty_ & LocalTransform)
            composeMatrix();
        return matrix_;
    }
    /// Whether the object leaves the plane (a turned 3D container).
    virtual bool is3D() const { return false; }
    /// Whether the object is a container: only those draw other display objects.
    bool isContainer() const { return container_; }
    /// The local transformation in 3D; the flat one for plain objects.
    virtual Matrix3D transformationMatrix3D() const {
        return Matrix3D::from2D(transformationMatrix());
    }
    /// From this object's space to targetSpace's (the root's when null).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    /// Through turned 3D containers these follow the stage's perspective: globalToLocal
    /// gives the point of this object's plane that shows at the global point.
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    /// The object under a point in local coordinates, or null. With forTouch, invisible and
    /// untouchable objects are skipped.
    virtual DisplayObject* hitTest(Point local, bool forTouch);

    DisplayObjectContainer* parent() const { return parent_; }
    /// The topmost ancestor (this object when it has no parent).
    DisplayObject* root() const;
    /// The stage this object is on, or null.
    Stage* stage() const;
    void removeFromParent(bool dispose = false);
    /// Releases listeners and resources; containers dispose their children too.
    virtual void dispose();
    /// True once disposed: the tweens and delayed calls bound to it end then.
    bool isDisposed() const { return disposed_; }

    /// Draws the object with the batcher's current state.
    virtual void render(Batcher& batcher) = 0;

    /// True when the object would not show: invisible, transparent or scaled to nothing.
    bool hasVisibleArea() const { return visible_ && alpha_ > 0 && scaleX_ != 0 && scaleY_ != 0; }
    uint32_t dirtyBits() const { return dirty_; }
    void clearDirty(uint32_t bits) { dirty_ &= ~bits; }

    /// Counts live display objects (tests check that screens clean up).
    static int liveCount();

protected:
    events::EventDispatcher* bubbleParent() const override;
    void listenersChanged(const std::string& type) override;
    /// Marks bits and asks the stage for a redraw.
    void markDirty(uint32_t bits);
    /// Stage overrides to say so without a cast.
    virtual Stage* asStage() { return nullptr; }
    /// Puts this object and its descendants on the enter-frame list of the stage they are on
    /// now (null: none), or takes them off, after they moved in or out of a stage.
    virtual void updateFrameListings(Stage* stage) { updateFrameListing(stage); }

private:
    friend class DisplayObjectContainer;
    friend class EnterFrameList;

    void setTransformPart(double& field, double v);
    void composeMatrix() const;
    /// This object alone: listed while it is on a stage and listens for enterFrame.
    void updateFrameListing(Stage* stage);

    // What every frame reads (the setters, the visibility check, the matrix, the walk up)
    // comes first, so that an object's frame touches as few cache lines as it can.
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, pivotX_ = 0, pivotY_ = 0, rotation_ = 0;
    double alpha_ = 1;
    DisplayObjectContainer* parent_ = nullptr;
    // LocalTransform is cleared when the matrix is rebuilt, lazily, hence mutable.
    mutable uint32_t dirty_ = LocalTransform | Colour | Vertices;
    bool visible_ = true;
    bool container_ = false;
    BlendMode blendMode_ = BlendMode::Auto;
    mutable Matrix matrix_;
    std::shared_ptr<DisplayFilter> filter_;
    std::shared_ptr<DisplayObject> mask_;
    bool touchable_ = true;
    bool useHandCursor_ = false;
    bool disposed_ = false;
    std::string name_;
    // The enter-frame list that holds this object, and where.
    EnterFrameList* frameList_ = nullptr;
    size_t frameSlot_ = 0;
};

}  // namespace platform::gpu
