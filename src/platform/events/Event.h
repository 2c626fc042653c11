#pragma once

#include <string>

#include "platform/value/Value.h"

namespace platform::events {

class EventDispatcher;

/// An event: a type text, a bubbles flag and an optional data value.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, value::Value data = {},
                   bool cancelable = false);
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    const value::Value& data() const { return data_; }
    void setData(value::Value d) { data_ = std::move(d); }

    /// The object the event was dispatched on, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    /// Stops the event after the listeners of the current target.
    void stopPropagation() { stopped_ = true; }
    /// Stops the event at once, skipping the remaining listeners of the current target too.
    void stopImmediatePropagation() { stopped_ = stoppedImmediately_ = true; }
    /// Cancels the default action of a cancelable event; no effect on others.
    void preventDefault();
    bool isDefaultPrevented() const { return defaultPrevented_; }
    bool isPropagationStopped() const { return stopped_; }

private:
    friend class EventDispatcher;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    value::Value data_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedImmediately_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace platform::events
