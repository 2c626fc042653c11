#pragma once

#include <string>

#include "platform/value/Value.h"

namespace android {

/// The maker's small OS extension: a view intent for an address and three text calls. Without
/// the extension, or when a call fails, each does nothing and yields nothing.
class AndroidOS {
public:
    static constexpr const char* EXTENSION_ID = "com.quillmarsh.android";
    static constexpr const char* CONTEXT_TYPE = "OSExtension";

    static platform::value::Value launchViewIntent(const std::string& url);
    static platform::value::Value logDebug(const std::string& text);
    static platform::value::Value logError(const std::string& text);
    static platform::value::Value makeToast(const std::string& text);
};

}  // namespace android
