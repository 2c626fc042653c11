/*
 * Converts the stored stage position into an object's space when asked.
 */
#include "platform/gpu/touch/WheelEvent.h"

#include "platform/gpu/display/DisplayObject.h"

namespace platform::gpu {

Point WheelEvent::getLocation(const DisplayObject& space) const {
    return space.globalToLocal(stagePosition_);
}

}  // namespace platform::gpu
