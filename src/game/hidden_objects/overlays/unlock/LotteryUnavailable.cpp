/*
 * Tells the player how long to wait for the next free spins. createContent takes the saved date
 * and the run loop's time, has timeLeftText turn them into a sentence and fades that in below the
 * title. The text is worked out once, when the content is built, and does not count down.
 */
#include "game/hidden_objects/overlays/unlock/LotteryUnavailable.h"

#include <algorithm>
#include <cmath>

#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::overlays::unlock {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using utils::DrawUtils;
using utils::toInt32;

namespace {

constexpr double kPanelTop = 0.25;
constexpr double kTitleSize = 32;
constexpr double kTextSize = 28;

// The plural starts above one: 1 gives "1 hour" and 2 gives "2 hours".
std::string counted(int64_t n, const char* unit) {
    return std::to_string(n) + " " + unit + (n > 1 ? "s" : "");
}

// The clock the save store dates the daily reward by.
double now() {
    auto* loop = platform::runtime::RunLoop::current();
    return loop ? loop->now() : 0;
}

}  // namespace

LotteryUnavailable::LotteryUnavailable() {
    setName("LotteryUnavailable");
    open(kPanelTop);
    animateIn();
}

// The current time is a parameter, so the result depends on the arguments alone. With 9000000 ms
// left, s is 9000, m is 150 and h is 2; m % 60 leaves 30, giving "2 hours and 30 minutes".
// Leftover seconds are dropped.
std::string LotteryUnavailable::timeLeftText(std::optional<double> availableDate, double now) {
    // Without a date no time is left; a date already passed means the spins are due, never
    // a negative wait.
    const double leftMs = std::max(0.0, availableDate.value_or(now) - now);
    const auto s = int64_t(std::floor(leftMs / 1000));
    const int64_t m = s / 60;
    const int64_t h = m / 60;
    return "Three free spins awarded in:\n" + counted(h, "hour") + " and " +
           counted(m % 60, "minute");
}

void LotteryUnavailable::createContent() {
    nextY += toInt32(addTitle(TITLE, kTitleSize) + 2 * vMargin);

    const auto text = timeLeftText(storage->loterryAvailDate, now());
    auto label =
        DrawUtils::createTitleLabel(*contentLevel, 0, nextY, wid, text, kTextSize * scaleFactor);
    label->setName("timeLeft");
    platform::tween::TweenVars vars;
    // The fade's length, animSpeed * 2, is meant in frames.
    vars.useFrames = true;
    vars.ease = Ease::sineOut;
    usedTeens_arr.push_back(platform::tween::Tween::from(
        platform::tween::TweenTarget::of(label), animSpeed * 2,
        {property(label, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}, std::move(vars)));
}

}  // namespace hidden_objects::overlays::unlock
