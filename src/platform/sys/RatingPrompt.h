#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/storage/LocalStore.h"

namespace platform::sys {

/// The texts of the rating prompt.
struct RatingPromptTexts {
    std::string storeId;
    std::string title;
    std::string message;
    std::string rateLabel;
    std::string laterLabel;
    std::string neverLabel;
};

/// When the rating prompt may show, in the order the prompt is made with.
struct RatingConditions {
    /// Days since the first use.
    double daysUntilPrompt = 0;
    /// Counted events (see addEvent).
    int32_t eventsUntilPrompt = 0;
    /// Launches of the app, this one included.
    int32_t launchesUntilPrompt = 0;
    /// Days after a prompt before the next one may show.
    double daysBeforeReminding = 1;
};

/// The prompt that asks the player to rate the app once enough days, launches and counted
/// events have passed. Its counts are kept in a local store so they add up across runs; days
/// are measured on the run loop's clock. Making one counts a launch. The desktop shows no
/// prompt: it records that it would have shown one.
class RatingPrompt {
public:
    RatingPrompt(RatingPromptTexts texts, RatingConditions conditions);

    /// Whether the device offers a rating prompt. The desktop does not: it answers false unless
    /// a test describes a device that does.
    static bool isSupported();
    static void setSupported(bool supported);

    /// Whether the prompt may show now.
    bool conditionsMet() const;
    /// Counts one event; when the conditions are then met, the prompt shows (and the next one
    /// waits daysBeforeReminding).
    void addEvent();

    int32_t events() const;
    int32_t launches() const;
    /// Times the prompt was shown (on the desktop: would have been).
    int32_t promptsShown() const;

    const RatingPromptTexts& texts() const { return texts_; }
    const RatingConditions& conditions() const { return conditions_; }

private:
    void prompt();
    double now() const;
    void save(const std::string& key, value::Value v);

    RatingPromptTexts texts_;
    RatingConditions conditions_;
    std::shared_ptr<storage::LocalStore> store_;
};

}  // namespace platform::sys
