/*
 * Places a touch relative to a display object, converting its stage positions on demand and
 * walking up the parents of its target.
 */
#include "platform/gpu/touch/Touch.h"

#include "platform/gpu/display/DisplayObjectContainer.h"

namespace platform::gpu {

Point Touch::getLocation(const DisplayObject& space) const {
    return space.globalToLocal(global);
}

Point Touch::getPreviousLocation(const DisplayObject& space) const {
    return space.globalToLocal(previousGlobal);
}

Point Touch::getMovement(const DisplayObject& space) const {
    Point now = getLocation(space), before = getPreviousLocation(space);
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject& object) const {
    // The lock keeps the target alive during the walk; a destroyed target gives null, and so
    // false.
    auto t = target.lock();
    for (const DisplayObject* o = t.get(); o; o = o->parent())
        if (o == &object)
            return true;
    return false;
}

}  // namespace platform::gpu
