/*
 * Shows a caption that starts below its place and bounces up within 1 s, then calls back at 2 s,
 * leaving about a second to read it.
 */
#include "game/hidden_objects/minigames/match3/Match3TimesUp.h"

#include "game/hidden_objects/minigames/match3/Match3Caption.h"
#include "platform/gpu/anim/Tween.h"

namespace hidden_objects::minigames::match3 {

namespace {
constexpr double kRise = 400;
constexpr double kCallBackSeconds = 2;
}  // namespace

Match3TimesUp::Match3TimesUp(platform::gpu::ClockGroup& clock, std::function<void()> onDone) {
    auto text = makeCaption(280, 100, 70, 5, 1);
    text->setText("Time's Up!");
    // Grows to fit the caption, keeping its centre.
    const auto box = text->textBounds();
    if (box.width > 280) {
        text->setSize(box.width, 100);
        text->setPivotX(box.width / 2);
    }
    text->setY(kRise);
    addChild(text);
    setTouchable(false);
    clock.tween(text, 1, "easeOutBounce", {{"y", 0}});
    // The callback is captured by value, so it does not depend on this object's members; an empty
    // one is accepted.
    clock.delayedCall(
        [onDone] {
            if (onDone)
                onDone();
        },
        kCallBackSeconds, text);
}

}  // namespace hidden_objects::minigames::match3
