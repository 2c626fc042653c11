/*
 * Sets up an event and records a cancel request only if it is cancelable; dispatchEvent then
 * returns false.
 */
#include "platform/events/Event.h"

namespace platform::events {

Event::Event(std::string type, bool bubbles, value::Value data, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable), data_(std::move(data)) {}

void Event::preventDefault() {
    if (cancelable_)
        defaultPrevented_ = true;
}

}  // namespace platform::events
