/*
 * Counts launches and events in a persistent store and decides after each event whether a prompt
 * is due. The constructor notes the first use and the launch; addEvent() saves the new count, asks
 * conditionsMet() and then calls prompt(), which logs and records the time. Reading the time
 * throws when there is no current run loop.
 */
#include "platform/sys/RatingPrompt.h"

#include <stdexcept>

#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace platform::sys {

namespace {

constexpr const char* kStoreName = ".ratingprompt";
constexpr double kDayMs = 86400000.0;

bool& supported() {
    static bool flag = false;
    return flag;
}

}  // namespace

RatingPrompt::RatingPrompt(RatingPromptTexts texts, RatingConditions conditions)
    : texts_(std::move(texts)),
      conditions_(conditions),
      store_(storage::LocalStore::getLocal(kStoreName)) {
    // Set once and then left alone, so the days count from the first run; the flush in save()
    // below writes it too.
    if (!store_->has("firstUse"))
        store_->set("firstUse", now());
    save("launches", launches() + 1);
}

bool RatingPrompt::isSupported() {
    return supported();
}

void RatingPrompt::setSupported(bool flag) {
    supported() = flag;
}

bool RatingPrompt::conditionsMet() const {
    double at = now();
    const auto& lastPrompt = store_->get("lastPrompt");
    // With daysBeforeReminding at 1, a prompt 12 hours ago gives 43200000 < 86400000 and holds the
    // next one back. With no prompt recorded there is no such wait.
    if (lastPrompt.isNumber() &&
        at - lastPrompt.asNumber() < conditions_.daysBeforeReminding * kDayMs) {
        return false;
    }
    return at - store_->get("firstUse").asNumber(at) >= conditions_.daysUntilPrompt * kDayMs &&
           launches() >= conditions_.launchesUntilPrompt &&
           events() >= conditions_.eventsUntilPrompt;
}

void RatingPrompt::addEvent() {
    // Saved before the check, so this event counts towards its own limit: with two stored and a
    // limit of 3, this call reaches it.
    save("events", events() + 1);
    if (conditionsMet())
        prompt();
}

int32_t RatingPrompt::events() const {
    return store_->get("events").asInt();
}

int32_t RatingPrompt::launches() const {
    return store_->get("launches").asInt();
}

int32_t RatingPrompt::promptsShown() const {
    return store_->get("prompts").asInt();
}

void RatingPrompt::prompt() {
    runtime::Log::debug("RatingPrompt: would ask for a rating: " + texts_.title);
    store_->set("lastPrompt", now());
    save("prompts", promptsShown() + 1);
}

double RatingPrompt::now() const {
    auto* loop = runtime::RunLoop::current();
    if (!loop)
        throw std::logic_error("RatingPrompt used with no run loop");
    return loop->now();
}

void RatingPrompt::save(const std::string& key, value::Value v) {
    store_->set(key, std::move(v));
    store_->flush();
}

}  // namespace platform::sys
