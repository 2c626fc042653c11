/*
 * Forwards each public call, by function name and with one text argument, to the native extension
 * through a single helper that turns a missing context or a failed call into an empty Value.
 */
#include "host/android/AndroidOS.h"

#include "platform/ext/ContextSlot.h"

namespace android {

using platform::value::Value;

namespace {

Value callOS(const char* function, const std::string& text) {
    // The slot is built on the first call and shared by all four functions; the context is asked
    // for again each time.
    static platform::ext::ContextSlot slot(AndroidOS::EXTENSION_ID, AndroidOS::CONTEXT_TYPE);
    auto* context = slot.get();
    if (!context)
        return {};
    auto result = context->call(function, text);
    return result.ok() ? result.value : Value();
}

}  // namespace

Value AndroidOS::launchViewIntent(const std::string& url) {
    return callOS("launchViewIntent", url);
}

Value AndroidOS::logDebug(const std::string& text) {
    return callOS("logDebug", text);
}

Value AndroidOS::logError(const std::string& text) {
    return callOS("logError", text);
}

Value AndroidOS::makeToast(const std::string& text) {
    return callOS("makeToast", text);
}

}  // namespace android
