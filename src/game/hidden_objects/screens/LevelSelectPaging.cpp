/*
 * Moves the paged level grid sideways as one container, one screen width per page. The arrows and
 * the swipe both go through slideTo, which reveals the target page, stores the new index in
 * currentScreenIDX, refreshes the dots and arrows, and starts the tween. When that tween
 * completes, settlePages hides the other pages, so two pages are in view only while a slide runs.
 */
#include <algorithm>

#include "game/hidden_objects/screens/LevelSelect.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/gpu/filters/ColorMatrixFilter.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects::screens {

using ui::buttons::IconButton;
using utils::toInt32;

namespace {

constexpr double kSlideSeconds = 1;

}  // namespace

void LevelSelect::createPaginationUI() {
    // The callbacks hold a raw this, so each tests this token first and does nothing once it has
    // expired.
    std::weak_ptr<int> alive = alive_;
    auto guarded = [this, alive](void (LevelSelect::*slide)()) {
        return [this, alive, slide] {
            if (!alive.expired())
                (this->*slide)();
        };
    };
    leftArrow_ = std::make_shared<IconButton>(2 * margin, IconButton::PAGE_BACK,
                                              guarded(&LevelSelect::slideLeft));
    leftArrow_->setName("pagePrevious");
    leftArrow_->setX(0);
    leftArrow_->setY(toInt32(hei / 2.0));
    addChild(leftArrow_);
    rightArrow_ = std::make_shared<IconButton>(2 * margin, IconButton::PAGE_NEXT,
                                               guarded(&LevelSelect::slideRight));
    rightArrow_->setName("pageNext");
    rightArrow_->setX(toInt32(wid - rightArrow_->width()) + 2);
    rightArrow_->setY(toInt32(hei / 2.0));
    addChild(rightArrow_);
    dots_ = std::make_shared<platform::gpu::Sprite>();
    dots_->setName("pageDots");
    dots_->setTouchable(false);
    addChild(dots_);
    swipe_ = platform::gesture::SwipeRecogniser::create(shared_from_this());
    listeners_ += swipe_->on(platform::gesture::GestureEvent::RECOGNIZED,
                             [this, alive](const platform::gesture::GestureEvent& e) {
                                 if (alive.expired())
                                     return;
                                 // A drag to the right pulls the previous page in from the left,
                                 // hence slideLeft for a positive offset.
                                 if (e.offsetX > 0)
                                     slideLeft();
                                 else
                                     slideRight();
                             });
}

void LevelSelect::updatePagination() {
    if (!dots_)
        return;
    dots_->removeChildren(0, -1, true);
    // One unit sizes and spaces the dots: with hei 1000, s is 20, the dots stand at x 0, 40, 80
    // and the row at y 970.
    const int32_t s = toInt32(0.02 * hei);
    for (int32_t p = 0; p < numPaginationScreens; ++p) {
        auto dot = utils::DrawUtils::createPaginationCircle(*dots_, s, p == currentScreenIDX);
        dot->setX(2 * s * p);
    }
    dots_->setY(toInt32(hei - 1.5 * s));
    // Centring reads the width of the row, so it has to follow the loop that adds the dots.
    dots_->setX(toInt32(wid / 2.0 - dots_->width() / 2));
    // The arrows hide at the ends: of three pages, page 0 shows only the right one, page 2 only
    // the left.
    leftArrow_->setVisible(currentScreenIDX > 0);
    rightArrow_->setVisible(currentScreenIDX < numPaginationScreens - 1);
}

void LevelSelect::slideLeft() {
    slideTo(currentScreenIDX - 1);
}

void LevelSelect::slideRight() {
    slideTo(currentScreenIDX + 1);
}

// The target may lie one past either end. With three pages, slideRight on page 2 asks for 3, the
// clamp keeps 2, and the tween heads for the position page 2 already has.
void LevelSelect::slideTo(int32_t target) {
    if (!usePagination)
        return;
    oldCurrentScreen = currentScreenIDX;
    showSliding(target);
    currentScreenIDX = std::clamp(target, 0, numPaginationScreens - 1);
    updatePagination();
    auto& tweens = platform::tween::TweenClock::shared();
    // A slide still running is stopped first, so that two tweens don't both write the container's
    // x.
    tweens.killTweensOf(levelSelectContainer.get());
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::quintOut;
    std::weak_ptr<int> alive = alive_;
    vars.onComplete = [this, alive] {
        if (!alive.expired())
            settlePages();
    };
    platform::tween::Tween::to(
        platform::tween::TweenTarget::of(levelSelectContainer), kSlideSeconds,
        {platform::tween::TweenProperty::of(levelSelectContainer, &platform::gpu::DisplayObject::x,
                                            &platform::gpu::DisplayObject::setX,
                                            double(defaultXPos - currentScreenIDX * wid))},
        vars);
}

// Thumbnails already visible are skipped, so a page still in view keeps the filter it has.
void LevelSelect::showSliding(int32_t page) {
    for (const auto& thumb : allThumbs_arr) {
        if (thumb->screenIDX != page || thumb->visible())
            continue;
        thumb->setVisible(true);
        // A cached identity filter draws the sliding thumbnail as one picture.
        auto filter = std::make_shared<platform::gpu::ColorMatrixFilter>();
        filter->setCachesOutput(true);
        thumb->setFilter(filter);
    }
}

void LevelSelect::settlePages() {
    // Every page but the one shown goes, also those a replaced slide left in view.
    for (const auto& thumb : allThumbs_arr) {
        if (thumb->screenIDX != currentScreenIDX) {
            thumb->setVisible(false);
            // On the shown page only a caching colour filter is removed; a filter of another kind
            // stays on its thumbnail.
            thumb->setFilter(nullptr);
        } else if (std::dynamic_pointer_cast<platform::gpu::ColorMatrixFilter>(thumb->filter()) &&
                   thumb->filter()->cachesOutput()) {
            thumb->setFilter(nullptr);
        }
    }
}

}  // namespace hidden_objects::screens
