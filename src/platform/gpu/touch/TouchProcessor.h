#pragma once

#include <memory>
#include <vector>

#include "platform/gpu/touch/Touch.h"

namespace platform::gpu {

class Stage;

/// Turns raw touch reports into touch events on a stage. A press goes to the topmost
/// touchable object under it; that object then gets the touch's moves and its end, exactly
/// once, wherever the finger goes. Reports for touches that are not down are ignored.
class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage) : stage_(stage) {}

    /// One report in stage coordinates.
    void handleTouch(int id, TouchPhase phase, double x, double y);
    /// Touches down or hovering now.
    const std::vector<Touch>& touches() const { return touches_; }
    /// Whether a hovering pointer is over an object that asks for the hand cursor.
    bool overHandCursor() const;
    /// Ends every touch that is down (the app lost focus, say).
    void cancelAll();

private:
    Touch* find(int id);
    void begin(int id, Point at);
    void hover(int id, Point at);
    void end(int id, Point at);
    void dispatch(const Touch& changed, const std::shared_ptr<DisplayObject>& target);
    /// Every current touch, the changed one with its phase and the others stationary.
    std::vector<Touch> snapshot(const Touch& changed) const;
    void send(std::vector<Touch> touches, const std::shared_ptr<DisplayObject>& target);
    std::shared_ptr<DisplayObject> hitTest(Point at);

    Stage& stage_;
    std::vector<Touch> touches_;
};

}  // namespace platform::gpu
