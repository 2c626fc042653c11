#include "game/dazavirov/events/QMGameEvent.h"

namespace dazavirov::events {

namespace {

// The runtime's event phases: the bridge's dispatcher has no parents, so listeners only ever
// run at the target.
constexpr int kAtTarget = 2;
constexpr int kBubbling = 3;

const char* boolText(bool b) {
    return b ? "true" : "false";
}

}  // namespace

QMGameEvent::QMGameEvent(std::string type, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, {}, cancelable) {}

std::unique_ptr<QMGameEvent> QMGameEvent::clone() const {
    return std::make_unique<QMGameEvent>(type(), bubbles(), cancelable());
}

std::string QMGameEvent::toString() const {
    const bool bubbling = currentTarget() && currentTarget() != target();
    return "[QMGameEvent type=\"" + type() + "\" bubbles=" + boolText(bubbles()) +
           " cancelable=" + boolText(cancelable()) +
           " eventPhase=" + std::to_string(bubbling ? kBubbling : kAtTarget) + "]";
}

}  // namespace dazavirov::events
