/*
 * Turns touch events into a pressed look and a press callback. touchId_ holds the one touch being
 * followed, with -1 for none. onTouch() takes the id when a touch begins on the button and from
 * then on looks up that id alone, so other fingers change nothing.
 */
#include "platform/gpu/ui/PressTracker.h"

#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/touch/TouchEvent.h"

namespace platform::gpu::ui {

PressTracker::PressTracker(DisplayObject& button, std::function<void(bool)> showPressed,
                           std::function<void()> pressed)
    : button_(button), showPressed_(std::move(showPressed)), pressed_(std::move(pressed)) {
    // The listener lives in the button's own table, so it cannot outlive the button.
    handle_ = button_.addEventListener(TouchEvent::TOUCH, [this](events::Event& e) { onTouch(e); });
}

void PressTracker::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled)
        release();
}

void PressTracker::release() {
    if (touchId_ < 0)
        return;
    // Cleared before the callback, so isDown() is already false when the look changes.
    touchId_ = -1;
    showPressed_(false);
}

void PressTracker::onTouch(events::Event& event) {
    auto* touchEvent = dynamic_cast<TouchEvent*>(&event);
    if (!touchEvent || !enabled_)
        return;
    if (touchId_ < 0) {
        if (const Touch* t = touchEvent->getTouch(button_, TouchPhase::Began)) {
            touchId_ = t->id;
            showPressed_(true);
        }
        return;
    }
    const Touch* t = touchEvent->getTouch(button_, std::nullopt, touchId_);
    if (!t)
        return;
    Point at = t->getLocation(button_);
    bool over = button_.getBounds(&button_).contains(at.x, at.y);
    if (t->phase == TouchPhase::Moved) {
        showPressed_(over);
    } else if (t->phase == TouchPhase::Ended) {
        // The press ends before pressed_ runs, so its handler finds isDown() false.
        release();
        if (over)
            pressed_();
    }
}

}  // namespace platform::gpu::ui
