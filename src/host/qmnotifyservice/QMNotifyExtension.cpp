/*
 * Wraps the notification-poll extension around one context slot that all objects share.
 * Constructing an object fetches the context early and logs the outcome; checkPollService fetches
 * it again, so it does not depend on the constructor having succeeded.
 */
#include "host/qmnotifyservice/QMNotifyExtension.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/ext/ContextSlot.h"
#include "platform/runtime/Log.h"

namespace qmnotifyservice {

namespace {

using platform::runtime::Log;

platform::ext::ContextSlot& slot() {
    // The callback given to the slot runs initExtension on the context it receives.
    static platform::ext::ContextSlot shared(
        QMNotifyExtension::EXTENSION_ID, QMNotifyExtension::CONTEXT_TYPE,
        [](platform::ext::ExtensionContext& context) { context.call("initExtension"); });
    return shared;
}

// The unsigned char parameter matters, since isalnum is undefined for negative char values. all_of
// is true for an empty range, so an empty channel passes.
bool isChannelName(const std::string& channel) {
    return std::all_of(channel.begin(), channel.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

QMNotifyExtension::QMNotifyExtension() {
    Log::debug("in QMNotifyExtension Constructor");
    // This must be read before get(), which may create the context and so hide whether one was
    // there already.
    bool hadContext = slot().current() != nullptr;
    auto* context = slot().get();
    if (hadContext && context)
        return;
    Log::debug("Creating extension context.");
    if (!context)
        Log::debug("Failed to create extension context.");
}

void QMNotifyExtension::checkPollService(const std::string& channel, const std::string& context) {
    // Checked before the context is fetched, so a bad channel throws even where the extension is
    // absent.
    if (!isChannelName(channel))
        throw std::invalid_argument(BAD_CHANNEL);
    if (auto* ctx = slot().get())
        ctx->call("checkPollService", channel, context);
}

}  // namespace qmnotifyservice
