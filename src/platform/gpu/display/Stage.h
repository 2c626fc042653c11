#pragma once

#include <cstdint>
#include <memory>

#include "platform/gpu/anim/EnterFrameList.h"
#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/touch/TouchPhase.h"

namespace platform::gpu {

class TouchProcessor;

/// The root of the GPU display tree: its size in points, background colour and redraw flag.
/// It cannot be moved or scaled; touches on no object go to it.
class Stage : public DisplayObjectContainer {
public:
    Stage(double width, double height, uint32_t color = 0x000000);
    ~Stage() override;

    std::string className() const override { return "platform.gpu.Stage"; }

    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }
    void setStageSize(double width, double height);
    /// Background colour, 0xRRGGBB.
    uint32_t color() const { return color_; }
    void setColor(uint32_t c);
    /// Field of view of the perspective of 3D containers, in radians.
    double fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(double radians);
    /// How far the eye of that perspective is from the stage plane: the distance at which the
    /// stage's width fills the field of view.
    static double focalLength(double stageWidth, double fieldOfView);
    /// The eye in stage space: in front of the stage's centre (negative z), at the focal length.
    Vector3D cameraPosition() const;

    /// Whether something changed since the last drawn frame.
    bool requiresRedraw() const { return requiresRedraw_; }
    void setRequiresRedraw() { requiresRedraw_ = true; }
    void clearRequiresRedraw() { requiresRedraw_ = false; }

    /// Sends enterFrame, with the passed seconds, to every object on the stage that listens
    /// for it, in the order they began to; the frame visits no other object. One that leaves
    /// the stage or stops listening meanwhile is skipped; one that begins meanwhile hears
    /// from the next frame on.
    void advanceTime(double seconds);

    /// Feeds one touch report in stage coordinates; the input layer calls it.
    void handleTouch(int id, TouchPhase phase, double x, double y);
    TouchProcessor& touchProcessor() { return *touches_; }
    /// Feeds one turn of the mouse wheel with the pointer at (x, y) in stage coordinates.
    void handleWheel(double delta, double x, double y);

    /// The stage area counts as hit, so touches on empty space reach the stage.
    DisplayObject* hitTest(Point local, bool forTouch) override;

protected:
    Stage* asStage() override { return this; }

private:
    friend class DisplayObject;

    double stageWidth_;
    double stageHeight_;
    uint32_t color_;
    double fieldOfView_ = 1.0;
    bool requiresRedraw_ = true;
    std::unique_ptr<TouchProcessor> touches_;
    EnterFrameList frameListeners_;
};

}  // namespace platform::gpu
