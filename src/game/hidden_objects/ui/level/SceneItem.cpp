/*
 * Puts one scene object on the stage and animates it through hints, pulses, ghost fades and its
 * removal once found. The constructor settles the type, loads the picture, places it and adds it
 * to the container; without a texture it stops early and the item stays without a picture. Looping
 * animations live in anims_ and the final fade in fade_, so onFound can purge the first without
 * cutting the second.
 */
#include "game/hidden_objects/ui/level/SceneItem.h"

#include <utility>

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/anim/Easing.h"
#include "platform/gpu/anim/Tween.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::ui::level {

using platform::gpu::Easing;
using platform::gpu::Image;
using platform::gpu::Tween;

namespace {
constexpr double kWobbleRotation = 0.5;
constexpr double kWobbleAlpha = 0.5;
constexpr double kWobbleLeg = 0.2;
constexpr int kWobbleLegs = 14;
constexpr double kFadeOutSeconds = 0.8;
constexpr double kGhostFadeIn = 3;
constexpr double kGhostFadeOut = 2;
constexpr double kPulseScale = 1.2;
constexpr double kPulseSeconds = 0.3;

/// A wait of 5 to 10 seconds between two ghost fades.
double ghostWait() {
    return 5 + 5 * platform::runtime::Random::next();
}
}  // namespace

SceneItem::SceneItem(Handler onSelected,
                     std::shared_ptr<platform::gpu::DisplayObjectContainer> container,
                     Test isCorrect, int textureScaleFactor, std::string name, double x, double y,
                     std::string itemType, bool multiLocation, int sceneIndex)
    : name(std::move(name)),
      x(x),
      y(y),
      itemType(std::move(itemType)),
      multiLocation(multiLocation),
      onSelected(std::move(onSelected)),
      isCorrect(std::move(isCorrect)),
      container(container),
      textureScaleFactor(textureScaleFactor == 2 ? 2 : 1),
      sound_mgr(&SoundManager::getInstance()),
      anims_(newClockGroup()),
      fade_(newClockGroup()) {
    // The type arrives untrimmed from the scene data, so this spelling with a trailing blank is
    // mapped to the plain one.
    if (this->itemType == "normal ")
        this->itemType = ITEM_TYPE_NORMAL;
    // Must precede loadPicture, which picks the texture "fg" plus the scene index by this type
    // instead of the item's name.
    if (this->name == FOREGROUND_NAME)
        this->itemType = ITEM_TYPE_FOREGROUND;
    loadPicture(sceneIndex);
    if (missingTexture)
        return;
    place();
    if (this->itemType == ITEM_TYPE_GHOST)
        startGhostCycle();
    container->addChild(gfx);
}

SceneItem::~SceneItem() = default;

void SceneItem::loadPicture(int sceneIndex) {
    auto* assets = Root::assets;
    std::shared_ptr<platform::gpu::Texture> texture;
    if (assets) {
        texture = itemType == ITEM_TYPE_FOREGROUND
                      ? assets->getTexture("fg" + std::to_string(sceneIndex))
                      : assets->getTexture(name);
    }
    if (!texture) {
        missingTexture = true;
        return;
    }
    if (itemType != ITEM_TYPE_FOREGROUND) {
        textureMask = std::make_shared<Image>(texture);
        textureMask->setScale(textureScaleFactor);
    }
    gfx = std::make_shared<Image>(texture);
}

void SceneItem::place() {
    // Scene data counts pixels of the 2x picture; the container counts texture pixels
    // times the factor, so 1x halves them and 2x doubles them.
    const double f = textureScaleFactor;
    const int cornerX = f == 1 ? utils::toInt32(x / 2) : utils::toInt32(x * 2);
    const int cornerY = f == 1 ? utils::toInt32(y / 2) : utils::toInt32(y * 2);
    const int w = utils::toInt32(gfx->texture()->width());
    const int h = utils::toInt32(gfx->texture()->height());
    // The pivot sits at the centre so that the wobble turns and the pulse grows about the middle
    // of the picture.
    gfx->setPivotX(w / 2.0);
    gfx->setPivotY(h / 2.0);
    gfx->setScale(f);
    // Adds half the drawn size to make up for the centred pivot. With x = 101 and a texture 40
    // wide, factor 1 gives 50 + 20 = 70 and factor 2 gives 202 + 40 = 242.
    gfx->setX(cornerX + w * f / 2);
    gfx->setY(cornerY + h * f / 2);
    gfx->setTouchable(false);
    gfx->setName(name);
}

void SceneItem::startGhostCycle() {
    gfx->setAlpha(0);
    if (anims_)
        anims_->delayedCall([this] { ghostStep(true); }, ghostWait());
}

// Each fade schedules the opposite one after a fresh random wait, so the cycle goes on until
// onFound purges anims_.
void SceneItem::ghostStep(bool fadeIn) {
    if (!anims_ || !gfx)
        return;
    auto tween = std::make_shared<Tween>(gfx, fadeIn ? kGhostFadeIn : kGhostFadeOut,
                                         fadeIn ? Easing::EASE_OUT_BOUNCE : Easing::EASE_IN_BOUNCE);
    tween->animate("alpha", fadeIn ? 1 : 0).onComplete([this, fadeIn] {
        anims_->delayedCall([this, fadeIn] { ghostStep(!fadeIn); }, ghostWait());
    });
    anims_->add(tween);
}

void SceneItem::showHint() {
    if (missingTexture || !anims_)
        return;
    auto tween = std::make_shared<Tween>(gfx, kWobbleLeg, EASE_IN_OUT_SINE);
    // Fourteen legs of 0.2 s last 2.8 s, and the even count lets the last leg run back to the
    // starting angle and alpha.
    tween->animate("rotation", kWobbleRotation)
        .animate("alpha", kWobbleAlpha)
        .setRepeatCount(kWobbleLegs)
        .setReverse(true);
    anims_->add(tween);
}

void SceneItem::pulse(double delay) {
    if (missingTexture || !anims_ || !gfx)
        return;
    // Kept so that onFound can restore the size when it cuts the pulse off midway.
    restScale_ = gfx->scaleX();
    auto tween = std::make_shared<Tween>(gfx, kPulseSeconds, Easing::EASE_OUT);
    tween->animate("scale", *restScale_ * kPulseScale).setRepeatCount(0).setDelay(delay);
    anims_->add(tween);
}

void SceneItem::fadeOut() {
    if (missingTexture || !fade_)
        return;
    if (auto c = container.lock()) {
        // An item may have a companion picture named after it with "_back"; it goes at once, while
        // the picture itself takes 0.8 s to fade.
        if (auto* companion = c->getChildByName(name + "_back"))
            c->removeChild(companion, true);
    }
    auto tween = std::make_shared<Tween>(gfx, kFadeOutSeconds, EASE_IN_QUAD);
    // The callback holds the picture weakly and does not touch this item, so it does nothing if
    // the picture is already gone.
    std::weak_ptr<Image> picture = gfx;
    tween->animate("alpha", 0).onComplete([picture] {
        if (auto p = picture.lock())
            p->removeFromParent(true);
    });
    fade_->add(tween);
}

void SceneItem::onFound() {
    sound_mgr->playPickupSFX();
    if (missingTexture)
        return;
    // The purge below can stop a wobble or pulse midway, so angle and scale are put back to rest
    // here. The exchange also clears restScale_, so a second call leaves the scale alone.
    gfx->setRotation(0);
    if (restScale_)
        gfx->setScale(*std::exchange(restScale_, std::nullopt));
    if (anims_)
        anims_->purge();
}

}  // namespace hidden_objects::ui::level
