/*
 * Throws a ring of coins outwards from one point and takes each away when its time is up. The
 * constructor fills three parallel lists, one entry per coin, which advanceTime walks on each
 * tick; stage events put the burst on the animation clock and take it off. The tick after the last
 * coin has gone finds none visible and ends the burst.
 */
#include "game/hidden_objects/ui/coins/CoinExplosion.h"

#include <cmath>

#include "platform/gpu/anim/AnimationClock.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::ui::coins {

using platform::runtime::Random;

namespace {

constexpr double kSpeed = 150;
constexpr double kSpeedSpread = 250;
constexpr double kLife = 0.3;
constexpr double kLifeSpread = 0.7;
// Scale lost per second.
constexpr double kShrink = 0.5;

}  // namespace

CoinExplosion::CoinExplosion(double x, double y, int32_t amount, double scale)
    : _amount(std::max(0, amount)) {
    setTouchable(false);
    setX(x);
    setY(y);
    setScale(scale);
    for (int32_t i = 0; i < _amount; ++i) {
        // Spreads the directions evenly: 4 coins leave at 0, 90, 180 and 270 degrees. With no
        // coins the loop is skipped, so nothing divides by zero.
        double angle = i * 2 * M_PI / _amount;
        auto coin = std::make_shared<SpinningCoin>(SpinningCoin::MODE_SPINNING, true);
        coin->setWidth(COIN_SIZE);
        coin->setHeight(COIN_SIZE);
        coin->gotoRandomFrame();
        coin->setRotation(Random::next() * 2 * M_PI);
        addChild(coin);
        // A draw of 0.5 gives 150 + 250 * 0.5 = 275 units per second.
        double speed = kSpeed + kSpeedSpread * Random::next();
        _coins.push_back(coin);
        _coinSpeed.push_back({std::cos(angle) * speed, std::sin(angle) * speed});
        _coinTtl.push_back(kLife + kLifeSpread * Random::next());
    }
    // Joining waits for the stage event because shared_from_this, which joinClock needs, does not
    // work inside a constructor.
    listeners_ += addEventListener(ADDED_TO_STAGE, [this](auto&) { joinClock(); });
    listeners_ += addEventListener(REMOVED_FROM_STAGE, [this](auto&) { leaveClock(); });
}

void CoinExplosion::advanceTime(double seconds) {
    if (done_)
        return;
    // The burst may leave its parent below; this keeps it alive until the call returns.
    auto self = shared_from_this();
    bool anyVisible = false;
    for (size_t i = 0; i < _coins.size();) {
        auto& coin = _coins[i];
        if (!coin->visible()) {
            ++i;
            continue;
        }
        anyVisible = true;
        coin->setX(coin->x() + _coinSpeed[i].x * seconds);
        coin->setY(coin->y() + _coinSpeed[i].y * seconds);
        coin->setScale(coin->scaleY() - kShrink * seconds);
        _coinTtl[i] -= seconds;
        if (_coinTtl[i] >= 0) {
            ++i;
            continue;
        }
        coin->setVisible(false);
        removeChild(coin.get(), true);
        // The same index leaves all three lists to keep them aligned; i stays, as the next coin
        // has moved into its place.
        _coins.erase(_coins.begin() + long(i));
        _coinSpeed.erase(_coinSpeed.begin() + long(i));
        _coinTtl.erase(_coinTtl.begin() + long(i));
    }
    if (anyVisible)
        return;
    done_ = true;
    leaveClock();
    _coins.clear();
    _coinSpeed.clear();
    _coinTtl.clear();
    removeFromParent(true);
}

void CoinExplosion::dispose() {
    done_ = true;
    leaveClock();
    listeners_.removeAll();
    _coins.clear();
    Sprite::dispose();
}

void CoinExplosion::joinClock() {
    auto* c = SpinningCoin::clock();
    if (done_ || !c || c->contains(this))
        return;
    // Shares ownership with the sprite while pointing at its Animatable base.
    c->add(std::shared_ptr<Animatable>(shared_from_this(), static_cast<Animatable*>(this)));
}

void CoinExplosion::leaveClock() {
    if (auto* c = SpinningCoin::clock())
        c->remove(this);
}

}  // namespace hidden_objects::ui::coins
