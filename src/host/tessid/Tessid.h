#pragma once

#include <string>

#include "platform/value/Value.h"

namespace tessid {

/// The publisher's device-identifier extension. Its id names this device to the device store,
/// the launcher and the ad networks.
class Tessid {
public:
    static constexpr const char* EXTENSION_ID = "com.kbz.tessid";
    static constexpr const char* CONTEXT_TYPE = "TessidExtension";

    /// The device id. Where the extension is missing or gives none, the device's own hashed
    /// unique id, so that no two devices share one id.
    static std::string getTessid();
    /// The app's package name; "unknown" without the extension, "" on a native error.
    static std::string getPackageName();
    /// Writes the arguments to the device's log.
    static void logcat(const platform::value::List& arguments);
};

}  // namespace tessid
