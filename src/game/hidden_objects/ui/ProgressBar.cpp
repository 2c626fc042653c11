/*
 * Draws a background with a bar on top whose horizontal scale is the ratio itself, so no separate
 * value is stored. After useAlarms, setRatio also drives an overlay and starts each alert once as
 * the ratio falls below its limit; the started flags prevent repeats until resetForBonusRound
 * clears them. The pulse runs on the display's clock through pulse_, and the ticking sound is tied
 * to the red alert. The background texture belongs to the bar unless it is a region of the atlas.
 */
#include "game/hidden_objects/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/PictureAtlas.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/ShapeNode.h"
#include "platform/gpu/GpuRuntime.h"

namespace hidden_objects::ui {

namespace {
constexpr double kPaddingShare = 0.2;
constexpr double kPulseAlpha = 0.4;
constexpr double kPulseSeconds = 1;
constexpr int kPulseCycles = 2 * 999;

// Corners are rounded only when there is padding, since the corner size is twice the padding: a
// height of 20 gives padding 4 and corner size 8. The canvas is at least 1 x 1 even for a size of
// zero.
std::shared_ptr<platform::gpu::Texture> backgroundTexture(int width, int height, double padding,
                                                          bool rounded, uint32_t color,
                                                          double alpha) {
    using namespace platform::classic;
    ShapeNode shape;
    shape.drawing().beginFill(color, alpha);
    if (rounded && padding > 0)
        shape.drawing().drawRoundRect(0, 0, width, height, 2 * padding);
    else
        shape.drawing().drawRect(0, 0, width, height);
    shape.drawing().endFill();
    Canvas canvas(std::max(1, width), std::max(1, height), true, 0);
    canvas.draw(shape, {}, true);
    return platform::gpu::Texture::fromPixelBuffer(canvas.pixels());
}
}  // namespace

ProgressBar::ProgressBar(int width, int height, bool roundedCorners, bool useGradient,
                         bool usePadding, uint32_t bgColor, double bgAlpha, uint32_t barCol,
                         uint32_t gradColor, std::shared_ptr<PictureAtlas> atlas)
    : atlas_(std::move(atlas)),
      barCol(barCol),
      gradColor(gradColor),
      useGradient_(useGradient),
      sound_mgr(SoundManager::inst) {
    padding_ = usePadding ? kPaddingShare * height : 0;
    bgTexture = backgroundTexture(width, height, padding_, roundedCorners, bgColor, bgAlpha);
    // take may hand back the original when it does not fit, so having an atlas does not mean that
    // the texture lies in it.
    if (atlas_)
        bgTexture = atlas_->take(bgTexture);
    mBackground = std::make_shared<platform::gpu::Image>(bgTexture);
    addChild(mBackground);
    // A 200 x 20 bar with padding has padding 4 and an inner bar of 192 x 12; the lower limit of 1
    // keeps a tiny bar from getting a zero or negative size.
    const double barW = std::max(1.0, width - 2 * padding_);
    const double barH = std::max(1.0, height - 2 * padding_);
    // A white picture tinted as the plain quad would be: one batch with the background.
    if (auto white = atlas_ ? atlas_->white(barW, barH) : nullptr)
        mBar = std::make_shared<platform::gpu::Image>(white);
    else
        mBar = std::make_shared<platform::gpu::Quad>(barW, barH);
    mBar->setColor(barCol);
    mBar->setX(padding_);
    mBar->setY(padding_);
    // The gradient recolours two of the four vertices, so it has to follow setColor, which colours
    // the whole bar.
    if (useGradient) {
        mBar->setVertexColor(2, gradColor);
        mBar->setVertexColor(3, gradColor);
    }
    mBar->setScaleX(0);
    addChild(mBar);
}

ProgressBar::~ProgressBar() {
    pulse_.reset();
    freeTexture();
}

// Disposing an atlas region would hit the texture that the other pictures share, so holds decides,
// not the mere presence of an atlas.
void ProgressBar::freeTexture() {
    if (bgTexture && !(atlas_ && atlas_->holds(*bgTexture)))
        bgTexture->dispose();
    bgTexture.reset();
}

// NaN counts as 0. The limits are exclusive: 0.4 starts nothing, 0.39 starts orange, and a jump
// straight to 0.1 starts orange and then red in the same call, leaving the bar red.
void ProgressBar::setRatio(double value) {
    double v = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
    mBar->setScaleX(v);
    if (!alarmsOn)
        return;
    overlayBar->setScaleX(v);
    if (v < ORANGE_BELOW && !orangeAlertStarted_)
        showOrangeAlert();
    if (v < RED_BELOW && !redAlertStarted_)
        showRedAlert();
}

void ProgressBar::useAlarms() {
    if (alarmsOn)
        return;
    alarmsOn = true;
    // Starts fully transparent and at the bar's current scale, so alarms can be switched on in
    // mid-countdown without a visible jump.
    overlayBar = std::make_shared<platform::gpu::Image>(bgTexture);
    overlayBar->setColor(ORANGE);
    overlayBar->setAlpha(0);
    overlayBar->setX(padding_);
    overlayBar->setY(padding_);
    overlayBar->setScaleX(mBar->scaleX());
    addChild(overlayBar);
}

void ProgressBar::setBarColor(uint32_t color) {
    mBar->setColor(color);
}

void ProgressBar::showOrangeAlert() {
    orangeAlertStarted_ = true;
    setBarColor(ORANGE);
    // The method is public and may run without useAlarms; then the bar just changes colour and
    // there is nothing to pulse.
    if (!overlayBar)
        return;
    auto* display = platform::gpu::GpuRuntime::current();
    if (!display)
        return;
    // The group is owned here, so resetting pulse_ is how clearAlarms and the destructor end the
    // pulse.
    pulse_ = std::make_unique<platform::gpu::ClockGroup>(display->clock());
    auto tween = std::make_shared<platform::gpu::Tween>(overlayBar, kPulseSeconds);
    tween->animate("alpha", kPulseAlpha).setReverse(true).setRepeatCount(kPulseCycles);
    pulse_->add(tween);
}

void ProgressBar::showRedAlert() {
    redAlertStarted_ = true;
    setBarColor(RED);
    if (overlayBar)
        overlayBar->setColor(RED);
    if (sound_mgr)
        sound_mgr->playTicTac();
}

// The started flags and the sound are left as they are, so setRatio does not start the same alerts
// again.
void ProgressBar::clearAlarms() {
    pulse_.reset();
    if (overlayBar)
        overlayBar->setVisible(false);
}

void ProgressBar::resetForBonusRound() {
    // setBarColor colours the whole bar, so the gradient's two vertices must be set again after
    // it.
    setBarColor(barCol);
    if (useGradient_) {
        mBar->setVertexColor(2, gradColor);
        mBar->setVertexColor(3, gradColor);
    }
    if (sound_mgr)
        sound_mgr->stopTicTac();
    // With the flags cleared, the next low ratio can start the alerts again, and resumeCountdown
    // stays silent until red does.
    orangeAlertStarted_ = false;
    redAlertStarted_ = false;
}

// Leaves redAlertStarted_ set, which is how resumeCountdown knows that the ticking has to come
// back.
void ProgressBar::stopCountdown() {
    if (redAlertStarted_ && sound_mgr)
        sound_mgr->stopTicTac();
}

void ProgressBar::resumeCountdown() {
    if (redAlertStarted_ && sound_mgr)
        sound_mgr->playTicTac();
}

}  // namespace hidden_objects::ui
