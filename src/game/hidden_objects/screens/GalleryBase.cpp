/*
 * Holds the cycle the galleries share: load a picture, slide it in, and on request slide it out
 * and move on. loadGalleryImage queues the current file, and the subclass answers its progress
 * with showSoon or skipPicture. Arrows and swipes meet in ask, which records the wish and starts
 * the subclass's transitionOut; that must release the picture before calling stepAsked, because
 * the texture is found by the current index. Callbacks check a weak copy of alive_, which cleanUp
 * replaces to silence them.
 */
#include "game/hidden_objects/screens/GalleryBase.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/gpu/display/Image.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenProperty.h"

namespace hidden_objects::screens {

using platform::gpu::DisplayObject;
using utils::toInt32;

GalleryBase::~GalleryBase() = default;

int32_t GalleryBase::pictureFactor() const {
    const auto& resolution = config->resolution;
    return resolution == Config::RESOLUTION_SD   ? 1
           : resolution == Config::RESOLUTION_HD ? 2
                                                 : (main ? main->textureScaleFactor : 1);
}

void GalleryBase::onAddedToStage() {
    std::weak_ptr<int> alive = alive_;
    // shared_from_this needs an owning shared_ptr, which does not exist during construction, so
    // the recogniser is made on reaching the stage. A swipe to the right asks for the preceding
    // picture.
    swipe_ = platform::gesture::SwipeRecogniser::create(shared_from_this());
    listeners_ += swipe_->on(platform::gesture::GestureEvent::RECOGNIZED,
                             [this, alive](const platform::gesture::GestureEvent& e) {
                                 if (alive.expired())
                                     return;
                                 if (e.offsetX > 0)
                                     nextBG();
                                 else
                                     preBG();
                             });
}

void GalleryBase::step() {
    if (numImages <= 0)
        return;
    // Adding numImages keeps the remainder from going negative: with 5 pictures, one back from 0
    // is (0 - 1 + 5) % 5 = 4.
    currentImageIDX =
        isNext ? (currentImageIDX - 1 + numImages) % numImages : (currentImageIDX + 1) % numImages;
}

void GalleryBase::stepAsked() {
    // Several requests can add up to more than one round, hence the second remainder: from 1 with
    // -8 asked and 5 pictures, -7 % 5 is -2, and -2 + 5 gives 3.
    if (numImages > 0)
        currentImageIDX = ((currentImageIDX + stepsAsked_) % numImages + numImages) % numImages;
    stepsAsked_ = 0;
}

void GalleryBase::showCounter() {
    if (counter_)
        counter_->setText(std::to_string(currentImageIDX + 1) + "/" + std::to_string(numImages));
}

void GalleryBase::loadGalleryImage() {
    if (numImages <= 0 || !assetsManager)
        return;
    const std::filesystem::path appDir = main ? main->appDir : std::filesystem::path();
    const std::filesystem::path file = picturePath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(appDir / file, ec)) {
        skipPicture("is missing");
        return;
    }
    // Taken before the picture is queued, so that unreadable and releasePicture can tell a newly
    // loaded texture from one already held under the same name.
    before_ = assetsManager->getTexture(imageName());
    assetsManager->enqueue(file.generic_string());
    const int32_t barWid = toInt32(0.8 * wid);
    loadingBar_ = std::make_shared<ui::ProgressBar>(barWid, toInt32(0.02 * hei));
    loadingBar_->setName("loadingBar");
    loadingBar_->setX(toInt32((wid - barWid) / 2.0));
    loadingBar_->setY(0.5 * hei);
    addChild(loadingBar_);
    // Must precede loadQueue, as a subclass resets its progress here and would otherwise wipe out
    // reports already received.
    onLoadQueued();
    std::weak_ptr<int> alive = alive_;
    assetsManager->loadQueue([this, alive](double ratio) {
        if (!alive.expired())
            onProgress(ratio);
    });
}

bool GalleryBase::unreadable() const {
    return assetsManager->getTexture(imageName()) == before_;
}

void GalleryBase::skipPicture(const std::string& why) {
    utils::qmtrace(name() + ": picture " + picturePath().string() + " " + why + "; skipped");
    removeLoadingBar();
    // loadGalleryImage may come straight back here for the next bad file. The count ends that
    // chain: with 3 pictures, all missing, the third skip stops. placePicture sets it back to 0
    // when a picture is found.
    if (++skipped_ >= numImages) {
        utils::qmtrace(name() + ": no picture can be shown");
        return;
    }
    step();
    showCounter();
    loadGalleryImage();
}

bool GalleryBase::placePicture() {
    auto texture = assetsManager ? assetsManager->getTexture(imageName()) : nullptr;
    if (!texture)
        return false;
    skipped_ = 0;
    imageHolder->removeChildren(0, -1, true);
    auto image = std::make_shared<platform::gpu::Image>(texture);
    image->setName("picture");
    imageHolder->addChild(image);
    return true;
}

void GalleryBase::showSoon() {
    std::weak_ptr<int> alive = alive_;
    auto show = [this, alive] {
        if (alive.expired())
            return;
        removeLoadingBar();
        transitionIn();
    };
    // The call is kept so that a change requested during the delay can cancel it.
    if (clock_)
        pendingShow_ = clock_->delayedCall(show, SHOW_DELAY, alive_);
    else
        show();
}

void GalleryBase::cancel(std::shared_ptr<platform::gpu::DelayedCall>& call) {
    if (call && clock_ && clock_->clock())
        clock_->clock()->remove(call.get());
    call.reset();
}

void GalleryBase::removeLoadingBar() {
    if (!loadingBar_)
        return;
    removeChild(loadingBar_.get(), true);
    loadingBar_.reset();
}

// Kills the object's earlier tweens first, so that two slides never pull its x in different
// directions.
void GalleryBase::slide(const std::shared_ptr<DisplayObject>& object, double toX,
                        std::function<void()> onComplete) {
    platform::tween::TweenClock::shared().killTweensOf(object.get());
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::quintOut;
    vars.onComplete = std::move(onComplete);
    platform::tween::Tween::to(
        platform::tween::TweenTarget::of(object), SLIDE_SECONDS,
        {platform::tween::TweenProperty::of(object, &DisplayObject::x, &DisplayObject::setX, toX)},
        std::move(vars));
}

void GalleryBase::nextBG() {
    ask(true);
}

void GalleryBase::preBG() {
    ask(false);
}

void GalleryBase::ask(bool before) {
    isNext = before;
    // Two quick requests back give -2, and the next move covers both. One each way gives 0, so the
    // same picture is loaded again.
    stepsAsked_ += before ? -1 : 1;
    // The picture about to slide in would stop the slide out.
    cancel(pendingShow_);
    transitionOut();
}

void GalleryBase::backToMenu() {
    if (rootInst)
        rootInst->show3rdPartyAd = false;
    loadPageByID("mainMenu");
}

void GalleryBase::releasePicture() {
    cancel(pendingShow_);
    if (assetsManager) {
        // Removes the texture only if this load brought it in; one that was there before under the
        // same name belongs to other users and stays.
        if (assetsManager->getTexture(imageName()) != before_)
            assetsManager->removeTexture(imageName(), true);
        assetsManager->purgeQueue();
    }
    before_.reset();
    imageHolder->removeChildren(0, -1, true);
    removeLoadingBar();
}

void GalleryBase::cleanUp() {
    // Comes before the clock is reset, because cancelling the pending show needs the clock.
    releasePicture();
    // Dropping the old token expires the weak copies held by buttons, slides and loaders, so a
    // late callback returns without touching the gallery.
    alive_ = std::make_shared<int>(0);
    clock_.reset();
    if (swipe_)
        swipe_->dispose();
    swipe_.reset();
    platform::tween::TweenClock::shared().killTweensOf(imageHolder.get());
    MenuScreen::cleanUp();
    counter_.reset();
    removeChildren(0, -1, true);
}

}  // namespace hidden_objects::screens
