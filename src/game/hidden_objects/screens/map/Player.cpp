/*
 * Moves a token along the path held by MapData and plays small animations on its picture. A walk
 * is a chain: moveToLevel sets the target index and schedules step, step tweens the token one cell
 * on, and the tween's completion calls step again until the target is reached. The walk moves the
 * token itself, while hops and turns act on the avatar child, so the two don't compete for one
 * property. Tweens and delayed calls share one clock group, which dispose and the destructor purge
 * as a whole.
 */
#include "game/hidden_objects/screens/map/Player.h"

#include <cmath>
#include <utility>

#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/screens/map/MapData.h"
#include "game/hidden_objects/screens/map/MapPictures.h"
#include "game/hidden_objects/ui/TapFeedback.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/anim/Easing.h"
#include "platform/gpu/anim/Tween.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::screens::map {

using platform::gpu::Easing;
using platform::gpu::Point;
using platform::gpu::Tween;

namespace {

constexpr double kTileSize = 64;
constexpr double kSettleSeconds = 0.5;
constexpr double kIdleMinSeconds = 2;
constexpr double kIdleSpreadSeconds = 8;
constexpr int kIdleAnimations = 3;
constexpr double kSwapSeconds = 0.2;
constexpr double kSwapTextureDelay = 0.1;

// No half tile is added, so a cell's centre lies on a multiple of 64: cell (3, 2) gives (192,
// 128).
Point centreOf(TilePos cell) {
    return {cell.x * kTileSize, cell.y * kTileSize};
}

}  // namespace

Player::Player(TilePos cell, std::shared_ptr<MapData> mapData, CenterMap centerMap,
               MakeSolid makeSolid, std::function<void()> onAvatarSelected)
    : mapData_(std::move(mapData)),
      centerMap_(std::move(centerMap)),
      makeSolid_(std::move(makeSolid)),
      onAvatarSelected_(std::move(onAvatarSelected)) {
    setName("player");
    // The path index comes from the cell, but x and y are not set here, so whoever builds the
    // token must also place it.
    pos = mapData_->findPos(cell);
    avatar_ = avatarPicture(LocalStorage::getInstance(Root::GAME_ID).selectedAvatar);
    if (avatar_) {
        avatar_->setWidth(AVATAR_SIZE);
        avatar_->setHeight(AVATAR_SIZE);
        avatar_->setPivotX(avatar_->texture()->width() / 2);
        avatar_->setPivotY(avatar_->texture()->height() / 2);
        addChild(avatar_);
    }
    touches_ = addEventListener(platform::gpu::TouchEvent::TOUCH,
                                [this](platform::events::Event& e) { onTouch(e); });
    if (auto* display = platform::gpu::GpuRuntime::current()) {
        group_ = display->clock().createGroup();
        clock_ = display->clock().token();
    }
}

Player::~Player() {
    if (auto* c = clock())
        c->purgeGroup(group_);
}

// Gives null once the clock's token has expired, so use the pointer at once and don't store it.
platform::gpu::AnimationClock* Player::clock() const {
    auto token = clock_.lock();
    return token ? *token : nullptr;
}

template <class T>
void Player::tweenOf(const std::shared_ptr<T>&, std::shared_ptr<Tween> tween) {
    if (auto* c = clock())
        c->add(std::move(tween), group_);
}

// Purging comes first so that no queued step or idle call runs on a disposed token. A walk cut
// short here drops its callback without calling it.
void Player::dispose() {
    if (auto* c = clock())
        c->purgeGroup(group_);
    walking_ = false;
    cameraFollow_ = false;
    levelReached_ = nullptr;
    touches_.remove();
    Sprite::dispose();
}

void Player::moveTo(Point point) {
    setX(point.x);
    setY(point.y);
    if (cameraFollow_ && centerMap_)
        centerMap_(point);
}

// The walk stops one index before the level's cell: with the cell at index 7 the target is 6, and
// a token at 3 takes three steps, 0.9 seconds after the delay. An unknown level makes the present
// index the target, so the first step ends the walk and still calls back.
void Player::moveToLevel(int32_t level, bool cameraFollow, std::function<void()> levelReached,
                         double delay) {
    const bool known = level >= 0 && size_t(level) < mapData_->levelPositions.size();
    target_ = known ? mapData_->findPos(mapData_->levelPositions[size_t(level)]) - 1 : pos;
    levelReached_ = std::move(levelReached);
    cameraFollow_ = cameraFollow;
    walking_ = true;
    // Moves to where it already stands, so that a following camera centres on it before the delay.
    moveTo({x(), y()});
    auto* c = clock();
    if (!c) {
        step();
        return;
    }
    auto self = std::static_pointer_cast<Player>(shared_from_this());
    c->delayedCall([this] { step(); }, delay, self, group_);
}

void Player::step() {
    // Runs for the starting cell as well as for each one reached.
    if (makeSolid_)
        makeSolid_(pos);
    // A target at or behind the token ends the walk where it stands.
    if (pos >= target_ || size_t(pos + 1) >= mapData_->path.size()) {
        walking_ = false;
        cameraFollow_ = false;
        // The member is emptied before the call, so a callback stored by a new walk started inside
        // it is not wiped afterwards.
        if (auto reached = std::exchange(levelReached_, nullptr))
            reached();
        moveToFinalPlace(false);
        return;
    }
    ++pos;
    const Point to = centreOf(mapData_->path[size_t(pos)]);
    auto self = std::static_pointer_cast<Player>(shared_from_this());
    std::weak_ptr<Player> weak = self;
    auto tween = std::make_shared<Tween>(self, STEP_SECONDS, Easing::LINEAR);
    const Point from{x(), y()};
    // Progress runs from 0 to 1 and sets the position through moveTo, which carries the camera
    // along; tweening x and y directly would leave the map behind.
    auto progress = std::make_shared<double>(0);
    tween
        ->animate([progress] { return *progress; },
                  [weak, progress, from, to](double t) {
                      *progress = t;
                      if (auto p = weak.lock())
                          p->moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                  },
                  1)
        .onComplete([weak] {
            if (auto p = weak.lock())
                p->step();
        });
    tweenOf(self, tween);
}

void Player::moveToFinalPlace(bool force) {
    if (auto* layer = parent())
        layer->setChildIndex(this, layer->numChildren() - 1);
    if (!avatar_)
        return;
    if (force) {
        avatar_->setY(REST_Y);
        scheduleIdle();
        return;
    }
    std::weak_ptr<Player> weak = std::static_pointer_cast<Player>(shared_from_this());
    auto tween = std::make_shared<Tween>(avatar_, kSettleSeconds, Easing::EASE_OUT);
    tween->animate("y", REST_Y).onComplete([weak] {
        if (auto p = weak.lock())
            p->scheduleIdle();
    });
    tweenOf(avatar_, tween);
}

void Player::scheduleIdle() {
    auto* c = clock();
    if (!c)
        return;
    const double wait = kIdleMinSeconds + kIdleSpreadSeconds * platform::runtime::Random::next();
    auto self = std::static_pointer_cast<Player>(shared_from_this());
    // Each call plays one animation and schedules the next, so the loop runs until the group is
    // purged.
    c->delayedCall(
        [this] {
            playIdle();
            scheduleIdle();
        },
        wait, self, group_);
}

void Player::playIdle() {
    if (!avatar_)
        return;
    // The full turn aims at 2 pi, and starting from 0 makes it a whole one.
    avatar_->setRotation(0);
    switch (platform::runtime::Random::nextInt(kIdleAnimations)) {
        case 0:
            turnTo(2 * M_PI, 0.5, 0);
            hop(40, 0.25, 1);
            break;
        case 1:
            hop(15, 0.15, 2);
            break;
        default:
            // The hop lasts 2 * 4 * 0.2 = 1.6 seconds, the same as the four turns of 0.4 laid end
            // to end by their delays.
            hop(20, 0.2, 4);
            turnTo(0.5, 0.4, 0);
            turnTo(-0.5, 0.4, 0.4);
            turnTo(0.5, 0.4, 0.8);
            turnTo(0, 0.4, 1.2);
            break;
    }
}

void Player::hop(double height, double seconds, int times) {
    auto tween = std::make_shared<Tween>(avatar_, seconds, Easing::EASE_OUT);
    // A rise and a fall count as two repeats, so the even total brings the avatar back to its
    // starting height.
    tween->animate("y", REST_Y - height).setRepeatCount(2 * times).setReverse(true);
    tweenOf(avatar_, tween);
}

void Player::turnTo(double rotation, double seconds, double delay) {
    auto tween = std::make_shared<Tween>(avatar_, seconds, Easing::LINEAR);
    tween->animate("rotation", rotation).setDelay(delay);
    tweenOf(avatar_, tween);
}

void Player::updateAvatar() {
    if (!avatar_)
        return;
    auto squeeze = std::make_shared<Tween>(avatar_, kSwapSeconds, Easing::LINEAR);
    squeeze->animate("scaleX", 0).setRepeatCount(2).setReverse(true);
    tweenOf(avatar_, squeeze);
    std::weak_ptr<platform::gpu::Image> weak = avatar_;
    // Reads the choice when it runs, not when it is scheduled. The Image object stays and takes
    // the new texture, so the running squeeze keeps its target.
    auto swap = [weak] {
        auto picture = weak.lock();
        auto chosen = avatarPicture(LocalStorage::getInstance(Root::GAME_ID).selectedAvatar);
        if (picture && chosen) {
            picture->setTexture(chosen->texture());
            picture->setName(chosen->name());
        }
    };
    if (auto* c = clock())
        c->delayedCall(swap, kSwapTextureDelay, avatar_, group_);
}

void Player::onTouch(platform::events::Event& e) {
    if (ui::tapWithFeedback(*this, e) && onAvatarSelected_)
        onAvatarSelected_();
}

}  // namespace hidden_objects::screens::map
