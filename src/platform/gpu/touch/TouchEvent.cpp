/*
 * Picks touches out of an event by object, phase and id; getTouch and interactsWith both rest on
 * getTouches, so they share its matching rule.
 */
#include "platform/gpu/touch/TouchEvent.h"

namespace platform::gpu {

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject& object,
                                                 std::optional<TouchPhase> phase) const {
    // The pointers lead into touches_, so they must not be kept beyond the event's life.
    std::vector<const Touch*> out;
    for (const Touch& t : touches_)
        if ((!phase || t.phase == *phase) && t.isTouching(object))
            out.push_back(&t);
    return out;
}

const Touch* TouchEvent::getTouch(const DisplayObject& object, std::optional<TouchPhase> phase,
                                  int id) const {
    for (const Touch* t : getTouches(object, phase))
        if (id < 0 || t->id == id)
            return t;
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject& object) const {
    return getTouch(object) != nullptr;
}

}  // namespace platform::gpu
