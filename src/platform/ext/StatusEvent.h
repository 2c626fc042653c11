#pragma once

#include <string>

#include "platform/events/Event.h"

namespace platform::ext {

/// A status report of a native extension, dispatched on its context: a code and a level.
class StatusEvent : public events::Event {
public:
    static constexpr const char* STATUS = "status";

    StatusEvent(std::string code, std::string level)
        : Event(STATUS), code(std::move(code)), level(std::move(level)) {}

    std::string code;
    std::string level;
};

}  // namespace platform::ext
