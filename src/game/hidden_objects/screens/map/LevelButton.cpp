/*
 * The constructor assembles the button from the level's record in Root, or from a default one when
 * there is none. The thumbnail comes first because the other parts are sized or placed from it;
 * without its picture the button stays empty. The record's locked, canBeUnlocked and canPlayAgain
 * flags decide between lock, stars, coin and tap listener. onTouch sums the movement of a touch
 * and runs the callback at its end if the sum stayed small.
 */
#include "game/hidden_objects/screens/map/LevelButton.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/screens/map/LevelStars.h"
#include "game/hidden_objects/screens/map/MapPictures.h"
#include "game/hidden_objects/ui/coins/SpinningCoin.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/anim/Easing.h"
#include "platform/gpu/anim/Tween.h"
#include "platform/gpu/touch/TouchEvent.h"

namespace hidden_objects::screens::map {

namespace {

constexpr double kStarsDrop = 0.95;
constexpr double kCoinInset = 2.1;
constexpr double kBulge = 1.05;
constexpr double kBulgeSeconds = 0.5;

// The pointer leads into Root's array, so it holds only while that array is unchanged. Null when
// there is no Root or the level is out of range.
const vo::LevelVO* recordOf(int32_t level) {
    if (!Root::inst || level < 0 || size_t(level) >= Root::inst->mapLevels_arr.size())
        return nullptr;
    return &Root::inst->mapLevels_arr[size_t(level)];
}

std::string modeIcon(const std::string& mode) {
    if (mode == Root::GAME_MODE_NORMAL)
        return "modes/picture";
    if (mode == Root::GAME_MODE_TEXT)
        return "modes/word";
    if (mode == Root::GAME_MODE_SILHOUETTE)
        return "modes/silhouette";
    if (mode == Root::GAME_MODE_RANDOM)
        return "modes/random";
    return "";
}

/// A picture scaled uniformly to a width, centred on the button's origin.
void centre(platform::gpu::Image& picture, double width) {
    // The pivot is in texture units, before scaling: a texture 200 wide shown at width 50 gets
    // pivot 100 and scale 0.25.
    picture.setPivotX(picture.texture()->width() / 2);
    picture.setPivotY(picture.texture()->height() / 2);
    picture.setScale(width / picture.texture()->width());
}

}  // namespace

LevelButton::LevelButton(double width, const MapTile& cell, Callback callback)
    : cell_(cell), width_(width), callback_(std::move(callback)) {
    setName("button");
    const vo::LevelVO* record = recordOf(cell.level);
    // The level is raised to 0 first, since a negative one would become huge as an unsigned
    // number.
    const vo::LevelVO fallback(uint32_t(std::max(0, cell.level)), Root::GAME_MODE_NORMAL,
                               Root::DIFFICULTY_EASY);
    const vo::LevelVO& level = record ? *record : fallback;
    isBonusLevel = level.playmode == Root::GAME_MODE_BONUS;
    if (isBonusLevel) {
        width_ *= BONUS_WIDTH_SHARE;
        thumb =
            mapPicture(level.canPlayAgain && !level.locked ? "cave_open_big" : "cave_closed_big");
    } else {
        const int32_t scenes = std::max(1, Root::NUM_LEVELS);
        // Levels beyond the number of scenes reuse them: with 5 scenes, level 12 shows bg2. The
        // max above keeps the divisor from being 0.
        thumb = mapPicture("bg" + std::to_string(cell.level % scenes));
    }
    if (!thumb)
        return;
    centre(*thumb, width_);
    thumb->setName("thumb");
    if (!isBonusLevel)
        addPicture("thumb_border", FRAME_SHARE);
    // A locked level that coins can open stays touchable, so a tap can lead to the unlock panel.
    const bool lockedForGood = level.locked && !level.canBeUnlocked;
    setTouchable(!lockedForGood);
    if (lockedForGood) {
        addChildAt(thumb, 0);
        if (!isBonusLevel)
            addPicture("thumb_locked", FRAME_SHARE);
    } else {
        // Index 0 puts the thumbnail beneath the border, which was added before it.
        addChildAt(thumb, 0);
        // A normal level listens on the thumbnail itself, because Map moves that into another
        // layer, out of this button's children.
        if (level.canPlayAgain)
            listenForTaps(isBonusLevel ? static_cast<platform::gpu::DisplayObject&>(*this)
                                       : *thumb);
        else
            thumb->setTouchable(false);
    }
    addIcons();
    if (!level.locked && !isBonusLevel) {
        auto stars = std::make_shared<LevelStars>(int32_t(level.highStars), width_);
        // Origin and pivot are central, so half the height is the lower edge: for a thumbnail 100
        // high the row is centred at 47.5.
        stars->setY(kStarsDrop * thumb->height() / 2);
        stars->setTouchable(false);
        addChild(stars);
    }
    if (level.canBeUnlocked) {
        auto coin = std::make_shared<ui::coins::SpinningCoin>(
            ui::coins::SpinningCoin::MODE_SPINNING, false);
        coin->setWidth(COIN_SIZE);
        coin->setHeight(COIN_SIZE);
        // Near the upper left corner: a thumbnail 210 wide has its edge at -105 and the coin at
        // -100.
        coin->setX(-thumb->width() / kCoinInset);
        coin->setY(-thumb->height() / kCoinInset);
        coin->setTouchable(false);
        addChild(coin);
        sc = coin;
    }
    // Only the thumbnail of a normal level takes touches.
    if (!isBonusLevel)
        for (const auto& child : children())
            if (child != thumb)
                child->setTouchable(false);
}

LevelButton::~LevelButton() {
    // The thumbnail may live on in the map's other layer.
    touches_.remove();
}

void LevelButton::addPicture(const std::string& name, double share) {
    auto picture = mapPicture(name);
    if (!picture)
        return;
    centre(*picture, width_ * share);
    picture->setTouchable(false);
    addChild(picture);
    // Only the border is remembered, for startBulging.
    if (name == "thumb_border")
        frame_ = picture;
}

void LevelButton::addIcons() {
    const vo::LevelVO* record = recordOf(cell_.level);
    if (!record)
        return;
    std::vector<std::string> icons;
    if (auto mode = modeIcon(record->playmode); !mode.empty())
        icons.push_back(mode);
    if (!isBonusLevel) {
        if (record->difficulty == Root::DIFFICULTY_NORMAL)
            icons.push_back("modes/timed");
        // A hard level shows the timed icon as well as the challenge one.
        if (record->difficulty == Root::DIFFICULTY_HARD) {
            icons.push_back("modes/timed");
            icons.push_back("modes/challenge");
        }
    }
    const double x = thumb->width() / 2 + ICON_SPACING;
    // The icons stack upwards beside the thumbnail. At a height of 120 the first is at y = 30 and
    // the second at -10; a missing picture leaves no gap, since y changes only after an icon is
    // added.
    double y = thumb->height() / 2 - ICON_SIZE;
    for (const auto& name : icons) {
        auto icon = mapPicture(name);
        if (!icon)
            continue;
        icon->setWidth(ICON_SIZE);
        icon->setHeight(ICON_SIZE);
        icon->setX(x);
        icon->setY(y);
        icon->setTouchable(false);
        addChild(icon);
        y -= ICON_SIZE + ICON_SPACING;
    }
}

void LevelButton::startBulging() {
    auto* display = platform::gpu::GpuRuntime::current();
    if (!display)
        return;
    for (const auto& picture : {thumb, frame_}) {
        if (!picture)
            continue;
        auto tween = std::make_shared<platform::gpu::Tween>(picture, kBulgeSeconds,
                                                            platform::gpu::Easing::LINEAR);
        // The goal is relative to each picture's own scale, so thumbnail and frame swell by the
        // same 5 percent although their scales differ.
        tween->animate("scale", picture->scaleX() * kBulge).setRepeatCount(0).setReverse(true);
        display->clock().add(tween);
    }
}

void LevelButton::listenForTaps(platform::gpu::DisplayObject& target) {
    touches_ = target.addEventListener(platform::gpu::TouchEvent::TOUCH,
                                       [this](platform::events::Event& e) { onTouch(e); });
}

void LevelButton::onTouch(platform::events::Event& e) {
    const auto& event = static_cast<const platform::gpu::TouchEvent&>(e);
    // Must be the same object that listenForTaps was given in the constructor, or the touch would
    // be looked up on the wrong target.
    auto* target = isBonusLevel ? static_cast<platform::gpu::DisplayObject*>(this) : thumb.get();
    const auto* touch = event.getTouch(*target);
    if (!touch)
        return;
    switch (touch->phase) {
        case platform::gpu::TouchPhase::Began:
            distanceMoved_ = 0;
            break;
        case platform::gpu::TouchPhase::Moved: {
            // Both axes are added up and going back does not subtract: 6 across and 5 down make
            // 11, which is no longer a tap.
            distanceMoved_ += std::abs(touch->global.x - touch->previousGlobal.x) +
                              std::abs(touch->global.y - touch->previousGlobal.y);
            break;
        }
        case platform::gpu::TouchPhase::Ended:
            if (distanceMoved_ < MAX_MOVEMENT_THRESHOLD) {
                SoundManager::getInstance().playClick();
                // The callback comes last; nothing here uses the button after it.
                if (callback_)
                    callback_(cell_);
            }
            break;
        default:
            break;
    }
}

}  // namespace hidden_objects::screens::map
