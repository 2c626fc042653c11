#pragma once

#include <functional>

#include "platform/events/Event.h"
#include "platform/events/ListenerHandle.h"

namespace platform::gpu {
class DisplayObject;
}

namespace platform::gpu::ui {

/// Follows the touches of a button: a press is a touch that began on the button and
/// ended over it. While such a touch is down the pressed look shows whenever the touch is
/// over the button. A disabled tracker ignores touches.
class PressTracker {
public:
    /// showPressed switches the pressed look; pressed runs once per press.
    PressTracker(DisplayObject& button, std::function<void(bool)> showPressed,
                 std::function<void()> pressed);
    ~PressTracker() { handle_.remove(); }
    PressTracker(const PressTracker&) = delete;
    PressTracker& operator=(const PressTracker&) = delete;

    bool enabled() const { return enabled_; }
    /// Disabling forgets a touch that is down and drops the pressed look.
    void setEnabled(bool enabled);
    bool isDown() const { return touchId_ >= 0; }

private:
    void onTouch(events::Event& event);
    void release();

    DisplayObject& button_;
    std::function<void(bool)> showPressed_;
    std::function<void()> pressed_;
    events::ListenerHandle handle_;
    bool enabled_ = true;
    int touchId_ = -1;
};

}  // namespace platform::gpu::ui
