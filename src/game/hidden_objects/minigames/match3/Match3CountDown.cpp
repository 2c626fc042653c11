/*
 * Schedules two captions on the caller's clock group and shows both through one text field,
 * restyled by show() each time. The end of the second shrink triggers removal and then the
 * completion callback.
 */
#include "game/hidden_objects/minigames/match3/Match3CountDown.h"

#include "game/hidden_objects/minigames/match3/Match3Caption.h"
#include "platform/gpu/anim/Tween.h"

namespace hidden_objects::minigames::match3 {

namespace {
constexpr double kStartScale = 1.5;
// Shorter than the second between the two calls: "Ready?" ends at 1.95 s, before "Go!" takes over
// the field at 2 s.
constexpr double kShrinkSeconds = 0.95;
}  // namespace

Match3CountDown::Match3CountDown(std::function<void()> onDone) : onDone_(std::move(onDone)) {
    text_ = makeCaption(300, 120, 80, 5, 1);
    text_->setVisible(false);
    addChild(text_);
    setTouchable(false);
}

// The calls live in the game's clock group, which the game purges before the group goes.
void Match3CountDown::startCountdown(platform::gpu::ClockGroup& clock) {
    // Needs a countdown already owned by a shared_ptr, so it can't be called from the constructor.
    auto self = shared_from_this();
    auto* group = &clock;
    clock.delayedCall([this, group] { show(*group, "Ready?", 0.5, nullptr); }, 1, self);
    clock.delayedCall(
        [this, group] {
            show(*group, "Go!", 0, [this] {
                // Removal may release the last owner, so the object and its callback are both held
                // until the callback has run.
                auto keep = shared_from_this();
                auto done = onDone_;
                removeFromParent(true);
                if (done)
                    done();
            });
        },
        2, self);
}

void Match3CountDown::show(platform::gpu::ClockGroup& clock, const std::string& text,
                           double endScale, std::function<void()> then) {
    text_->setText(text);
    text_->setVisible(true);
    text_->setScale(kStartScale);
    auto tween =
        clock.tween(text_, kShrinkSeconds, "easeIn", {{"scaleX", endScale}, {"scaleY", endScale}});
    if (tween && then)
        tween->onComplete(std::move(then));
}

}  // namespace hidden_objects::minigames::match3
