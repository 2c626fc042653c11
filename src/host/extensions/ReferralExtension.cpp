/*
 * Talks to a native extension and starts the install reports. Function-local statics hold the
 * state that calls share: the extension's context slot, the in-memory log and the reports in
 * flight. Control enters at run, which initialises the extension, builds one transmitter for each
 * configured address and passes it to transmit. There it is sent, and it is kept only while its
 * request is pending. pendingReports also does the cleanup, so an answered transmitter stays in
 * the list until the next call to it or to transmit.
 */
#include "host/extensions/ReferralExtension.h"

#include <deque>
#include <memory>

#include "host/extensions/ReferralTransmitter.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "platform/ext/ContextSlot.h"

namespace extensions {

namespace {

using platform::value::List;
using platform::value::Value;

platform::ext::ExtensionContext* context() {
    static platform::ext::ContextSlot slot(ReferralExtension::EXTENSION_ID,
                                           ReferralExtension::CONTEXT_TYPE);
    return slot.get();
}

struct MemoryLog {
    bool enabled = false;
    std::deque<std::string> lines;
};

MemoryLog& memoryLog() {
    static MemoryLog log;
    return log;
}

/// The text a native call answers, or its fallbacks without the extension or on an error.
std::string nativeText(const std::string& function, const std::string& withoutExtension,
                       const std::string& onError) {
    auto* ctx = context();
    if (!ctx)
        return withoutExtension;
    auto result = ctx->call(function);
    return result.ok() ? result.value.toString() : onError;
}

// Reports still on their way; each lives until its reply has been handled.
std::vector<std::unique_ptr<ReferralTransmitter>>& transmitters() {
    static std::vector<std::unique_ptr<ReferralTransmitter>> running;
    return running;
}

/// Runs one report, unless one to the same destination is already on its way.
void transmit(std::unique_ptr<ReferralTransmitter> transmitter) {
    // Clears out the answered reports first; otherwise a finished one would still match below and
    // block a new report to the same destination.
    ReferralExtension::pendingReports();
    auto& running = transmitters();
    for (const auto& t : running) {
        if (t->destination == transmitter->destination)
            return;
    }
    transmitter->run();
    // A run that stopped early, for instance because the destination had already confirmed, has
    // nothing pending and its transmitter ends here. A pending one must be kept, because its reply
    // callback points back to it.
    if (transmitter->pending())
        running.push_back(std::move(transmitter));
}

std::string joinPath(std::string root, const std::string& path) {
    // The paths bring their own leading slash, so "root//" with "/api/logInstall" gives
    // "root/api/logInstall".
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    return root + path;
}

}  // namespace

void ReferralExtension::setLoggingEnabled(bool enabled) {
    memoryLog().enabled = enabled;
    if (auto* ctx = context())
        ctx->call("setLogging", enabled);
}

void ReferralExtension::log(const std::vector<std::string>& parts) {
    auto& log = memoryLog();
    if (!log.enabled)
        return;
    std::string line;
    for (const auto& part : parts)
        line += (line.empty() ? "" : " ") + part;
    log.lines.push_back(line);
}

std::string ReferralExtension::getLog(int truncateTo) {
    auto& lines = memoryLog().lines;
    // Zero or a negative limit keeps nothing. With five lines and a limit of 2, the three oldest
    // are removed from the log itself, so a later call cannot bring them back.
    size_t keep = truncateTo > 0 ? static_cast<size_t>(truncateTo) : 0;
    while (lines.size() > keep)
        lines.pop_front();
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string ReferralExtension::getReferralTag() {
    return nativeText("getReferralTag", "", "unknown(2)");
}

Value ReferralExtension::getReferral() {
    auto* ctx = context();
    if (!ctx)
        return false;
    auto result = ctx->call("getReferral");
    Value referral = Value::record();
    // A failed call still gives a record, so a report sent after it carries the field
    // ref_transmitted with "false".
    if (!result.ok()) {
        referral.set("transmitted", "false");
        return referral;
    }
    const List& flat = result.value.list();
    // Keys sit at even positions with their values after them. A list of k1, v1, k2 sets k1 to v1
    // and k2 to a default Value, without reading past the end.
    for (size_t i = 0; i < flat.size(); i += 2)
        referral.set(flat[i].toString(), i + 1 < flat.size() ? flat[i + 1] : Value());
    return referral;
}

std::string ReferralExtension::getDeviceID() {
    return nativeText("getDeviceID", NO_DEVICE_ID, FAILED_DEVICE_ID);
}

std::string ReferralExtension::getPackageName() {
    return nativeText("getPackageName", "unknown(1)", "unknown(2)");
}

void ReferralExtension::init() {
    if (auto* ctx = context())
        ctx->call("init");
}

void ReferralExtension::run(const std::string& context) {
    // The parameter hides the function of the same name, hence the qualified call.
    if (!extensions::context())
        return;
    init();
    using qmgamewrapper::ALSettings;
    if (auto root = ALSettings::getSetting("gdu")) {
        transmit(std::make_unique<ReferralTransmitter>("kbz", context,
                                                       joinPath(*root, LOG_INSTALL_PATH), "true"));
    } else {
        log({"No game-data server in this build: skipping kbz"});
    }
    if (auto root = ALSettings::getSetting("apb")) {
        // With no expected response, any successful reply confirms this report, while kbz must
        // answer exactly "true". The last argument limits it to installs whose tag is "appebee".
        transmit(std::make_unique<ReferralTransmitter>(
            "appebee", context, joinPath(*root, APPEBEE_PATH), "", "appebee"));
    } else {
        log({"No partner server in this build: skipping appebee"});
    }
}

size_t ReferralExtension::pendingReports() {
    auto& running = transmitters();
    std::erase_if(running, [](const auto& t) { return !t->pending(); });
    return running.size();
}

}  // namespace extensions
