/*
 * Loads a picture together with its depth map and runs the slides between pictures. onLoadQueued
 * resets the progress and starts the map; both loaders then feed showProgress, which lets the
 * picture in once both are done. After the slide in, startDisplacement attaches the map. On a
 * change, transitionOut stops the warp and slides the picture away, and its completion releases
 * the textures, moves the index and requests the next load.
 */
#include <cmath>

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/screens/Gallery3D.h"
#include "game/hidden_objects/utils/DisplayUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenProperty.h"

namespace hidden_objects::screens {

using platform::gpu::DisplayObject;
using utils::toInt32;

namespace {

constexpr double kDustDelay = 1.5;
constexpr double kDustFadeSeconds = 4;

}  // namespace

std::filesystem::path Gallery3D::picturePath() const {
    return pictures_[size_t(currentImageIDX)].image;
}

std::string Gallery3D::imageName() const {
    return "bg" + std::to_string(currentImageIDX);
}

void Gallery3D::onLoadQueued() {
    imageProgress = 0;
    mapProgress = 0;
    released_ = false;
    showingImage_ = false;
    const std::filesystem::path appDir = main ? main->appDir : std::filesystem::path();
    const auto& map = pictures_[size_t(currentImageIDX)].map;
    std::error_code ec;
    // A scene without a map counts as having its map fully loaded; otherwise the mean could never
    // reach 1 and the picture would not appear.
    hasMap_ = std::filesystem::is_regular_file(appDir / map, ec);
    if (hasMap_)
        mapLoader->loadFile(appDir / map);
    else
        mapProgress = 1;
}

void Gallery3D::onProgress(double ratio) {
    imageProgress = ratio;
    // Returns without showProgress, which could otherwise count the unreadable picture as loaded
    // and show it.
    if (ratio == 1.0 && unreadable()) {
        skipPicture("cannot be read");
        return;
    }
    showProgress();
}

void Gallery3D::onMapLoadingProgress(double ratio) {
    // A ratio that is not a number would make the mean one too, so it counts as no progress.
    mapProgress = std::isnan(ratio) ? 0 : ratio;
    showProgress();
}

void Gallery3D::showProgress() {
    const double mean = (imageProgress + mapProgress) / 2;
    if (loadingBar_)
        loadingBar_->setRatio(mean);
    // A loaded picture with a half-loaded map gives (1 + 0.5) / 2 = 0.75 and waits. released_ lets
    // repeated reports of completion start just one slide per load.
    if (mean != 1.0 || released_)
        return;
    released_ = true;
    showingImage_ = true;
    showSoon();
}

void Gallery3D::transitionIn() {
    if (!placePicture())
        return;
    imageHolder->setX(0);
    imageHolder->setY(0);
    imageHolder->setScale(1);
    utils::DisplayUtils::resizeToFill(*imageHolder, {0, 0, double(wid), double(bottomBgY)});
    // The resting place is remembered before the holder is moved aside; startDisplacement needs it
    // for the map's rectangle.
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
    slide(_particlesSprite, 0, nullptr);
    // The fade is added after slide, which kills the sprite's running tweens and would end it. The
    // dust stays hidden for 1.5 seconds, past the 0.8 second slide, and is fully visible at 5.5.
    platform::tween::TweenVars fade;
    fade.delay = kDustDelay;
    platform::tween::Tween::to(
        platform::tween::TweenTarget::of(_particlesSprite), kDustFadeSeconds,
        {platform::tween::TweenProperty::of(_particlesSprite, &DisplayObject::alpha,
                                            &DisplayObject::setAlpha, 1)},
        std::move(fade));
    showCounter();
}

void Gallery3D::startDisplacement() {
    if (!hasMap_)
        return;
    auto map = mapLoader->getMapTexture(
        {double(targetX), double(targetY), imageHolder->width(), imageHolder->height()});
    mapLoader->addDisplacement(map, imageHolder);
}

void Gallery3D::transitionOut() {
    if (numImages <= 0)
        return;
    mapLoader->stop3D();
    const double width = imageHolder->width();
    std::weak_ptr<int> alive = alive_;
    // The distance is the picture's own width, since it may be wider than the screen and moving by
    // wid could leave an edge showing.
    slide(imageHolder, isNext ? width : -width, [this, alive] {
        if (!alive.expired())
            onOutTransitionComplete();
    });
    slide(_particlesSprite, isNext ? width : -width, nullptr);
}

void Gallery3D::onOutTransitionComplete() {
    releasePicture();
    stepAsked();
    cancel(pendingLoad_);
    std::weak_ptr<int> alive = alive_;
    auto load = [this, alive] {
        if (!alive.expired())
            loadGalleryImage();
    };
    // Keeping the call in pendingLoad_ lets cleanUp cancel a load that has not started.
    if (clock_)
        pendingLoad_ = clock_->delayedCall(load, 0, alive_);
    else
        load();
}

void Gallery3D::releasePicture() {
    GalleryBase::releasePicture();
    if (mapLoader) {
        // Repeated here because clean-up also releases pictures, without a slide out that would
        // have stopped the warp.
        mapLoader->stop3D();
        if (mapLoader->map_tex)
            mapLoader->map_tex->dispose();
        mapLoader->map_tex.reset();
    }
}

}  // namespace hidden_objects::screens
