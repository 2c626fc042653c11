/*
 * Moves a column of pictures by animating one offset value and wrapping each picture round when it
 * leaves the column's half height. A move runs in two tweens: a roll that goes a little too far,
 * then a short settle back, after which positions are rounded and the callback runs. The moving
 * flag spans both, so a second move cannot start between them. The tween callbacks hold the reel
 * weakly and do nothing once it is gone.
 */
#include "game/hidden_objects/ui/slots/Wheel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/anim/Easing.h"

namespace hidden_objects::ui::slots {

Wheel::Wheel(double vSpacing, int currentLayerIndex, platform::gpu::ClockGroup& clock)
    : _vSpacing(vSpacing), _currentLayerIndex(currentLayerIndex), clock_(clock) {}

// The picture is not positioned here: the caller must place picture i at (i - current index) *
// spacing, or the step count in moveTo will not bring the right one to y = 0.
void Wheel::push(std::shared_ptr<platform::gpu::DisplayObject> image, const std::string& name) {
    _items.push_back(std::move(image));
    _itemNames.push_back(name);
    ++_itemCount;
}

// With duplicate names the first one wins. A result of -1 makes moveTo throw if passed on.
int Wheel::getIndexFor(const std::string& name) const {
    auto it = std::find(_itemNames.begin(), _itemNames.end(), name);
    return it == _itemNames.end() ? -1 : int(it - _itemNames.begin());
}

std::string Wheel::currentLayerIndexName() const {
    return _currentLayerIndex >= 0 && _currentLayerIndex < _itemCount
               ? _itemNames[_currentLayerIndex]
               : std::string();
}

void Wheel::moveTo(int direction, int index, bool jump, int extraRounds,
                   std::function<void()> callback) {
    if (_isMoving)
        return;
    // Both checks come before any state changes, so a throw leaves the reel at rest and ready for
    // another move.
    if (direction == 0)
        throw std::invalid_argument("direction can't be 0");
    if (index < 0 || index >= _itemCount)
        throw std::out_of_range("no symbol " + std::to_string(index) + " on the reel");
    const int dir = direction > 0 ? 1 : -1;
    _onComplete = std::move(callback);
    _isMoving = true;
    int steps = jump ? 0 : _itemCount * std::max(0, extraRounds);
    // Counts single steps with wrap-around. With five symbols, going from 2 to 4 in direction -1
    // passes 1, 0, 4, which is 3 steps; 4 extra rounds make it 23 steps and 2.3 seconds.
    for (int i = _currentLayerIndex; i != index; ++steps) {
        i += dir;
        if (i < 0)
            i = _itemCount - 1;
        else if (i > _itemCount - 1)
            i = 0;
    }
    const double distance = steps * _vSpacing * dir + OVERSHOOT_PIXELS * dir;
    const double seconds = jump ? 0 : steps * STEP_SECONDS;
    _offset = 0;
    std::weak_ptr<Wheel> weak = weak_from_this();
    tweenOffset(distance, seconds, [weak, dir] {
        if (auto wheel = weak.lock())
            wheel->settle(dir);
    });
    // Set as soon as the move starts, so during the roll the index and its name already tell the
    // target.
    _currentLayerIndex = index;
}

void Wheel::settle(int direction) {
    // Restarts the count without moving the pictures, so the way back is simply the overshoot with
    // its sign turned.
    _offset = 0;
    std::weak_ptr<Wheel> weak = weak_from_this();
    tweenOffset(-OVERSHOOT_PIXELS * direction, SETTLE_SECONDS, [weak] {
        auto wheel = weak.lock();
        if (!wheel)
            return;
        wheel->snapToSpacing();
        // Cleared before the callback, which may look at the flag or start the next move. The
        // callback is taken out of the member first, so such a move can store its own without
        // destroying the one running.
        wheel->_isMoving = false;
        if (auto done = std::move(wheel->_onComplete))
            done();
    });
}

void Wheel::snapToSpacing() {
    // Moves are whole spacings; the many small steps of a tween add rounding errors up.
    for (const auto& item : _items)
        item->setY(std::round(item->y() / _vSpacing) * _vSpacing);
}

void Wheel::tweenOffset(double to, double seconds, std::function<void()> then) {
    // Needs the reel to be owned by a shared_ptr.
    auto self = shared_from_this();
    std::weak_ptr<Wheel> weak = self;
    auto tween =
        std::make_shared<platform::gpu::Tween>(self, seconds, platform::gpu::Easing::EASE_IN_OUT);
    tween->animate(
        [weak] {
            auto wheel = weak.lock();
            return wheel ? wheel->offset() : 0.0;
        },
        [weak](double v) {
            if (auto wheel = weak.lock())
                wheel->setOffset(v);
        },
        to);
    tween->onComplete(std::move(then));
    if (auto* c = clock_.clock())
        c->add(tween, clock_.id());
}

void Wheel::setOffset(double value) {
    // Pictures move by the difference from the last offset, against its sign: a growing offset
    // lifts them, bringing higher indexes to the line. Each picture wraps at most once per call,
    // so one change must not exceed a full round.
    const double d = value - _offset;
    _offset = value;
    const double half = _itemCount / 2.0 * _vSpacing;
    const double round = _itemCount * _vSpacing;
    for (const auto& item : _items) {
        double y = item->y() - d;
        if (y > half)
            y -= round;
        else if (y < -half)
            y += round;
        item->setY(y);
        item->setVisible(y > -2.5 * _vSpacing && y < 2 * _vSpacing);
    }
}

}  // namespace hidden_objects::ui::slots
