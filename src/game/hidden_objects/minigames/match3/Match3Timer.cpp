/*
 * Draws a tiled bar once and then slides it left as clock ticks use up the time, calling back at
 * the hurry mark and at the end. It counts only after startCountdown has put it on a clock, and
 * disposal stops both callbacks.
 */
#include "game/hidden_objects/minigames/match3/Match3Timer.h"

#include "game/hidden_objects/Root.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"

namespace hidden_objects::minigames::match3 {

namespace {
// Tiles overlap by this much so that no seam shows.
constexpr double kTileOverlap = 2;

std::shared_ptr<platform::gpu::DisplayObject> piece(const std::string& texture, double height) {
    auto tex = Root::assets ? Root::assets->getTexture(texture) : nullptr;
    if (!tex || tex->height() <= 0)
        return std::make_shared<platform::gpu::Quad>(height, height, 0x06E6DB);
    auto image = std::make_shared<platform::gpu::Image>(tex);
    image->setHeight(height);
    // Keeps the proportions: a 30 by 60 texture at height 20 becomes 10 wide.
    image->setWidth(tex->width() * height / tex->height());
    return image;
}
}  // namespace

Match3Timer::Match3Timer(double width, double height, std::function<void()> onDone,
                         std::function<void()> onHurry)
    : width_(width), onDone_(std::move(onDone)), onHurry_(std::move(onHurry)) {
    bar_ = std::make_shared<platform::gpu::Sprite>();
    auto base = piece("bar1", height);
    base->setWidth(width);
    base->setHeight(height);
    bar_->addChild(base);
    double edge = width;
    for (bool first = true; edge > 0; first = false) {
        auto tile = piece(first ? "bar2" : "bar1", height);
        const double step = tile->width() - kTileOverlap;
        // A tile no wider than the overlap would never bring edge to 0, so the loop stops and
        // leaves the stretched base.
        if (step <= 0)
            break;
        edge -= step;
        tile->setX(edge);
        bar_->addChild(tile);
    }
    addChild(bar_);
}

void Match3Timer::startCountdown(platform::gpu::ClockGroup& clock) {
    // Needs a shared_ptr that already owns the timer, so this cannot be called from the
    // constructor.
    clock.add(std::dynamic_pointer_cast<Match3Timer>(shared_from_this()));
}

void Match3Timer::advanceTime(double seconds) {
    if (finished_)
        return;
    timeLeft_ -= seconds;
    // At width 300 with 45 s left the pivot is 75, which puts the right end at 225.
    bar_->setPivotX(width_ - timeLeft_ * width_ / kSeconds);
    if (timeLeft_ < kHurrySeconds && !hurried_) {
        // Each flag is set before its callback, so a nested tick cannot repeat the call. One long
        // tick can cross both marks, hurry first.
        hurried_ = true;
        if (onHurry_)
            onHurry_();
    }
    if (timeLeft_ <= 0) {
        finished_ = true;
        if (onDone_)
            onDone_();
    }
}

void Match3Timer::dispose() {
    finished_ = true;
    Sprite::dispose();
}

}  // namespace hidden_objects::minigames::match3
