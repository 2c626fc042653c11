#pragma once

#include <string>

namespace qmnotifyservice {

/// The maker's notification-poll extension: the native side polls the maker's notification
/// service for the channels it is given. Every wrapper object shares one context.
class QMNotifyExtension {
public:
    static constexpr const char* EXTENSION_ID = "com.quillmarsh.qmnotifyservice";
    static constexpr const char* CONTEXT_TYPE = "QMNotifyExtension";
    static constexpr const char* BAD_CHANNEL =
        "Channel must be alphanumeric, no spaces, periods, symbols, etc.";

    QMNotifyExtension();

    /// Asks the native side to poll a channel for the store context. A channel holding
    /// anything but letters, digits and "_" throws std::invalid_argument (BAD_CHANNEL).
    void checkPollService(const std::string& channel, const std::string& context);
};

}  // namespace qmnotifyservice
