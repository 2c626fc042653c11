/*
 * Shows the penalty text over the scene at a tapped point. The constructor draws the text once
 * into a hidden image; showPenalty() turns the point into container coordinates, keeps the text on
 * screen, and starts a rise and fade on the level clock, which hides the image again at the end.
 * The container is held weakly, and without it showPenalty() does nothing.
 */
#include "game/hidden_objects/ui/effects/PenaltyPoint.h"

#include <algorithm>

#include "game/hidden_objects/ui/effects/GlowText.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/display/Stage.h"

namespace hidden_objects::ui::effects {

using utils::toInt32;

namespace {
constexpr double kFontShare = 0.7;
constexpr double kGlowBlur = 4;
}  // namespace

PenaltyPoint::PenaltyPoint(std::shared_ptr<platform::gpu::DisplayObjectContainer> c, int itemSize,
                           int value)
    : container(c) {
    const int h = std::max(1, itemSize);
    // The box is twice as wide as it is high: an itemSize of 100 gives 200 by 100 with a font size
    // of 70.
    gfx = std::make_shared<platform::gpu::Image>(
        glowText("-" + std::to_string(value), 2 * h, h, kFontShare * h, 0xFF0000, kGlowBlur));
    gfx->setName("penalty");
    gfx->setSmoothing(platform::gpu::Smoothing::Trilinear);
    gfx->setTouchable(false);
    gfx->setVisible(false);
    if (c)
        c->addChild(gfx);
}

PenaltyPoint::~PenaltyPoint() {
    // The tween goes before the texture is disposed of, so that it can't animate a picture without
    // one.
    if (auto* clock = level::levelClock())
        clock->removeTweens(gfx);
    gfx->removeFromParent();
    gfx->texture()->dispose();
}

void PenaltyPoint::showPenalty(platform::gpu::Point stagePoint) {
    auto c = container.lock();
    if (!c)
        return;
    const double k = c->scaleX() > 0 ? c->scaleX() : 1;
    // Undoes the container's zoom. It must come before width and height are read, as they depend
    // on the scale: a picture 200 wide at k 2 then measures 100.
    gfx->setScale(1 / k);
    gfx->setVisible(true);
    gfx->setAlpha(1);
    const int h = toInt32(gfx->height());
    const double w = gfx->width();
    // Stage to container: a tap at 300 in a container at -100 with k 2 lies at 200, and a text 100
    // wide then starts at 150.
    double x = toInt32((stagePoint.x - c->x()) / k) - w / 2;
    double y = toInt32((stagePoint.y - c->y()) / k);
    // Kept within the part of the scene on the screen, so that a miss by an edge reads whole
    // all the way up.
    if (const auto* stage = c->stage()) {
        double left = -c->x() / k, right = (stage->stageWidth() - c->x()) / k;
        // A scene narrower than the screen is clipped to its picture.
        if (auto* scene = c->getChildByName("gameBG")) {
            const auto picture = scene->getBounds(c.get());
            left = std::max(left, picture.x);
            right = std::min(right, picture.right());
        }
        // The left limit is applied last, so it wins when the text is wider than the room.
        x = std::max(left, std::min(x, right - w));
        // The text ends its rise with its top at y - 2h, so y is held at least 2h below the
        // screen's top edge.
        y = std::max(y, -c->y() / k + 2.0 * h);
    }
    gfx->setX(x);
    gfx->setY(y - h);
    c->setChildIndex(gfx.get(), c->numChildren() - 1);
    auto* clock = level::levelClock();
    if (!clock)
        return;
    // A tween still running would fight the new one over y and alpha, and its end would hide the
    // new text too early.
    clock->removeTweens(gfx);
    std::weak_ptr<platform::gpu::Image> weak = gfx;
    clock->tween(gfx, SECONDS, level::EASE_OUT_QUINT, {{"y", y - 2.0 * h}, {"alpha", 0}})
        ->onComplete([weak] {
            if (auto g = weak.lock())
                g->setVisible(false);
        });
}

}  // namespace hidden_objects::ui::effects
