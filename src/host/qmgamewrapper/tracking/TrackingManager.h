#pragma once

#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace qmgamewrapper::tracking {

/// The host's one analytics facade: every usage event goes to Flurry and to Google Analytics,
/// each only when its build setting (`flr`, `ana`) is present and its extension started. The
/// one instance is made on first use; which services it uses is fixed then.
class TrackingManager {
public:
    static constexpr const char* FLURRY_EXTENSION_ID = "com.flurry.analytics";
    static constexpr const char* ANALYTICS_EXTENSION_ID = "com.google.analytics";
    static constexpr const char* LAUNCH_SCREEN = "GameLaunch";

    static void trackCustomEvent(const std::string& name);
    /// params may be null: Flurry then logs the event without parameters.
    static void trackCustomEventWithParams(const std::string& event,
                                           const platform::value::Value& params);
    static void endSession();

    /// Makes the instance when none exists (the host start-up does so early).
    static void start();
    /// Drops the instance, so that the next use makes it anew (the end of the host's run).
    static void shutdown();

    bool usesFlurry() const { return flurry_; }
    bool usesAnalytics() const { return analytics_; }
    static const TrackingManager* instance();

private:
    TrackingManager();
    static TrackingManager& getInstance();
    void sendScreenView(const std::string& name) const;

    bool flurry_ = false;
    bool analytics_ = false;
    std::string trackingId_;
    static std::unique_ptr<TrackingManager> instance_;
};

}  // namespace qmgamewrapper::tracking
