/*
 * Carries one gallery picture from load to release. loadGalleryImage starts the picture and, if
 * there is one, its depth map; both report into showProgress, which lets transitionIn run when the
 * two are complete, and the end of that slide starts the depth effect. nextBG and preBG set isNext
 * and slide the picture out, after which it is released, the index steps and the next load is
 * scheduled. Delayed callbacks check a weak copy of alive_ before they touch the screen.
 */
#include <cmath>

#include "hidden_objects/Engine.h"
#include "hidden_objects/screens/Gallery3D.h"
#include "hidden_objects/utils/DebugOutput.h"
#include "hidden_objects/utils/DisplayUtils.h"
#include "hidden_objects/utils/IntConversion.h"
#include "hidden_objects/utils/TweenedProperty.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/display/Image.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects::screens {

using platform::gpu::DisplayObject;
using utils::toInt32;

namespace {

constexpr double kDustDelay = 1.5;
constexpr double kDustFadeSeconds = 4;

}  // namespace

std::string Gallery3D::imageName() const {
    return "bg" + std::to_string(currentImageIDX);
}

// Moves one place in the direction of isNext and wraps round: with four pictures, back from 0
// gives 3 and forward from 3 gives 0.
void Gallery3D::step() {
    if (numImages <= 0)
        return;
    currentImageIDX =
        isNext ? (currentImageIDX - 1 + numImages) % numImages : (currentImageIDX + 1) % numImages;
}

void Gallery3D::loadGalleryImage() {
    if (numImages <= 0 || !assetsManager)
        return;
    const std::filesystem::path appDir = main ? main->appDir : std::filesystem::path();
    const auto& picture = pictures_[size_t(currentImageIDX)];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(appDir / picture.image, ec)) {
        skipPicture("is missing");
        return;
    }
    // Until the picture is in, its name finds the level thumbnail (or nothing).
    thumbBefore_ = assetsManager->getTexture(imageName());
    assetsManager->enqueue(picture.image.generic_string());
    const int32_t barWid = toInt32(0.8 * wid);
    loadingBar_ = std::make_shared<ui::ProgressBar>(barWid, toInt32(0.02 * hei));
    loadingBar_->setName("loadingBar");
    loadingBar_->setX(toInt32((wid - barWid) / 2.0));
    loadingBar_->setY(0.5 * hei);
    addChild(loadingBar_);
    // Cleared before the loads start, since showProgress reads them: a 1 left from the last
    // picture would raise the mean too early.
    imageProgress = 0;
    mapProgress = 0;
    released_ = false;
    showingImage_ = false;
    hasMap_ = std::filesystem::is_regular_file(appDir / picture.map, ec);
    if (hasMap_)
        mapLoader->loadFile(appDir / picture.map);
    else
        mapProgress = 1;
    std::weak_ptr<int> alive = alive_;
    assetsManager->loadQueue([this, alive](double ratio) {
        if (!alive.expired())
            onProgress(ratio);
    });
}

// Calls loadGalleryImage for the next candidate, which may come back here; skipped_ stops this
// after numImages failures without a picture shown in between.
void Gallery3D::skipPicture(const std::string& why) {
    utils::qmtrace("Gallery3D: picture " + pictures_[size_t(currentImageIDX)].image.string() + " " +
                   why + "; skipped");
    if (loadingBar_) {
        removeChild(loadingBar_.get(), true);
        loadingBar_.reset();
    }
    if (++skipped_ >= numImages) {
        utils::qmtrace("Gallery3D: no picture can be shown");
        return;
    }
    step();
    if (counter_)
        counter_->setText(std::to_string(currentImageIDX + 1) + "/" + std::to_string(numImages));
    loadGalleryImage();
}

void Gallery3D::onProgress(double ratio) {
    imageProgress = ratio;
    // At the end of the queue an unchanged texture under this name means that the picture was not
    // read.
    if (ratio == 1.0 && assetsManager->getTexture(imageName()) == thumbBefore_) {
        skipPicture("cannot be read");
        return;
    }
    showProgress();
}

void Gallery3D::onMapLoadingProgress(double ratio) {
    // NaN would spread into the mean and the bar, so it counts as no progress.
    mapProgress = std::isnan(ratio) ? 0 : ratio;
    showProgress();
}

void Gallery3D::showProgress() {
    const double mean = (imageProgress + mapProgress) / 2;
    if (loadingBar_)
        loadingBar_->setRatio(mean);
    // Either load may report completion more than once; released_ lets a picture be shown a single
    // time.
    if (mean != 1.0 || released_)
        return;
    released_ = true;
    showingImage_ = true;
    auto* display = platform::gpu::GpuRuntime::current();
    std::weak_ptr<int> alive = alive_;
    auto show = [this, alive] {
        if (alive.expired())
            return;
        if (loadingBar_) {
            removeChild(loadingBar_.get(), true);
            loadingBar_.reset();
        }
        transitionIn();
    };
    // The call is kept so that transitionOut and releasePicture can cancel it during the short
    // delay.
    if (display && clock_)
        pendingShow_ = clock_->delayedCall(show, SHOW_DELAY, alive_);
    else
        show();
}

// Moves an object sideways, after ending every tween it already has, not just those on x.
void Gallery3D::slide(const std::shared_ptr<DisplayObject>& object, double toX,
                      std::function<void()> onComplete) {
    platform::tween::TweenClock::shared().killTweensOf(object.get());
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::quintOut;
    vars.onComplete = std::move(onComplete);
    platform::tween::Tween::to(platform::tween::TweenTarget::of(object), SLIDE_SECONDS,
                               {utils::tweenedProperty<DisplayObject>(object, &DisplayObject::x,
                                                                      &DisplayObject::setX, toX)},
                               std::move(vars));
}

void Gallery3D::transitionIn() {
    auto texture = assetsManager ? assetsManager->getTexture(imageName()) : nullptr;
    if (!texture)
        return;
    skipped_ = 0;
    imageHolder->removeChildren(0, -1, true);
    auto image = std::make_shared<platform::gpu::Image>(texture);
    image->setName("picture");
    imageHolder->addChild(image);
    imageHolder->setX(0);
    imageHolder->setY(0);
    imageHolder->setScale(1);
    utils::DisplayUtils::resizeToFill(*imageHolder, {0, 0, double(wid), double(hei)});
    // The resting place is read after the fitting and before the shift to startX.
    // startDisplacement needs it later to line the map up with the picture.
    targetX = toInt32(imageHolder->x());
    targetY = toInt32(imageHolder->y());
    const double startX = isNext ? targetX - wid : targetX + wid;
    imageHolder->setX(startX);
    std::weak_ptr<int> alive = alive_;
    slide(imageHolder, targetX, [this, alive] {
        if (!alive.expired())
            startDisplacement();
    });

    _particlesSprite->setX(startX);
    _particlesSprite->setAlpha(0);
    setChildIndex(_particlesSprite.get(), numChildren() - 1);
    // This has to come before the fade is created, because slide kills the tweens of its object
    // and would take the fade with it.
    slide(_particlesSprite, 0, nullptr);
    platform::tween::TweenVars fade;
    fade.delay = kDustDelay;
    platform::tween::Tween::to(
        platform::tween::TweenTarget::of(_particlesSprite), kDustFadeSeconds,
        {utils::tweenedProperty<DisplayObject>(_particlesSprite, &DisplayObject::alpha,
                                               &DisplayObject::setAlpha, 1)},
        std::move(fade));
    if (counter_)
        counter_->setText(std::to_string(currentImageIDX + 1) + "/" + std::to_string(numImages));
}

// Runs when the slide has ended, as the map is cut for the picture's resting place and size. A
// picture without a map stays flat.
void Gallery3D::startDisplacement() {
    if (!hasMap_)
        return;
    auto map = mapLoader->getMapTexture(
        {double(targetX), double(targetY), imageHolder->width(), imageHolder->height()});
    mapLoader->addDisplacement(map, imageHolder);
}

void Gallery3D::nextBG() {
    isNext = true;
    transitionOut();
}

void Gallery3D::preBG() {
    isNext = false;
    transitionOut();
}

void Gallery3D::transitionOut() {
    if (numImages <= 0)
        return;
    // A picture still waiting out its delay must not slide in while the screen is moving on.
    cancel(pendingShow_);
    mapLoader->stop3D();
    // The picture covers the screen and may be wider than it, so wid would not be enough: a
    // picture 1400 wide on a screen of 1000, moved to -1000, would still show 400 at the left.
    const double width = imageHolder->width();
    std::weak_ptr<int> alive = alive_;
    slide(imageHolder, isNext ? width : -width, [this, alive] {
        if (!alive.expired())
            onOutTransitionComplete();
    });
    slide(_particlesSprite, isNext ? width : -width, nullptr);
}

void Gallery3D::onOutTransitionComplete() {
    // Release goes first, as it finds the texture by the index that step changes.
    releasePicture();
    step();
    cancel(pendingLoad_);
    std::weak_ptr<int> alive = alive_;
    auto load = [this, alive] {
        if (!alive.expired())
            loadGalleryImage();
    };
    if (clock_)
        pendingLoad_ = clock_->delayedCall(load, 0, alive_);
    else
        load();
}

// Takes a waiting call off the clock and empties the handle, so cancelling twice or with nothing
// pending does no harm.
void Gallery3D::cancel(std::shared_ptr<platform::gpu::DelayedCall>& call) {
    if (call && clock_ && clock_->clock())
        clock_->clock()->remove(call.get());
    call.reset();
}

void Gallery3D::releasePicture() {
    cancel(pendingShow_);
    if (assetsManager) {
        // Only a texture that this load brought in is removed; the one found under the name
        // beforehand is kept.
        if (assetsManager->getTexture(imageName()) != thumbBefore_)
            assetsManager->removeTexture(imageName(), true);
        assetsManager->purgeQueue();
    }
    thumbBefore_.reset();
    if (mapLoader) {
        // The effect is stopped before the map texture it draws on is disposed.
        mapLoader->stop3D();
        if (mapLoader->map_tex)
            mapLoader->map_tex->dispose();
        mapLoader->map_tex.reset();
    }
    imageHolder->removeChildren(0, -1, true);
    if (loadingBar_) {
        removeChild(loadingBar_.get(), true);
        loadingBar_.reset();
    }
}

}  // namespace hidden_objects::screens
