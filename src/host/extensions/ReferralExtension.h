#pragma once

#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace extensions {

/// The install-referral extension: the referral the store gave at install time, and the
/// report of that install to the maker and its partner (run). Native failures give fixed
/// fallbacks. It also keeps a small log of its own, kept only while logging is on.
class ReferralExtension {
public:
    static constexpr const char* EXTENSION_ID = "com.kbz.extensions.referral";
    static constexpr const char* CONTEXT_TYPE = "SampleExtension";
    static constexpr const char* LOG_INSTALL_PATH = "/api/logInstall";
    static constexpr const char* APPEBEE_PATH = "/web_services/google_play_notification.php";
    /// What getDeviceID gives without the extension, and when its call fails: the same for
    /// every such device, so no id of a device.
    static constexpr const char* NO_DEVICE_ID = "x0000000-00000000";
    static constexpr const char* FAILED_DEVICE_ID = "x100000-00000000";

    static void setLoggingEnabled(bool enabled);
    /// Appends the parts, joined by " ", while logging is on.
    static void log(const std::vector<std::string>& parts);
    /// Drops the oldest lines until at most truncateTo remain; the rest joined by newlines.
    static std::string getLog(int truncateTo = 100);

    static std::string getReferralTag();
    /// A record built from the native flat list of keys and values; false without the
    /// extension.
    static platform::value::Value getReferral();
    static std::string getDeviceID();
    static std::string getPackageName();
    static void init();

    /// Reports the install to each destination that has not confirmed it yet. The addresses
    /// come from the build settings `gdu` (the game-data server) and `apb` (the partner's
    /// server); a destination without one is skipped.
    static void run(const std::string& context = "unknown");
    /// The reports sent and not yet answered.
    static size_t pendingReports();
};

}  // namespace extensions
