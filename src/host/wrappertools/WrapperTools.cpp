/*
 * Forwards calls to the native tool extension through one shared context, and turns its answers
 * into C++ values. Most calls go through callQuietly, where a missing extension and a native error
 * both come back as a failed result that the caller may ignore. The package and locale queries
 * differ: they give an empty answer without the extension but throw std::runtime_error on a native
 * error. Starting GameCircle or ChartBoost also adds a listener that logs the context's status
 * events.
 */
#include "host/wrappertools/WrapperTools.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "host/wrappertools/UniqueID.h"
#include "platform/events/EventDispatcher.h"
#include "platform/ext/ContextSlot.h"
#include "platform/ext/StatusEvent.h"
#include "platform/runtime/Log.h"

namespace wrappertools {

namespace {

using platform::ext::CallResult;
using platform::ext::ExtensionContext;
using platform::value::List;
using platform::value::Value;

ExtensionContext* context() {
    static platform::ext::ContextSlot slot(WrapperTools::EXTENSION_ID, WrapperTools::CONTEXT_TYPE);
    return slot.get();
}

/// Adds a status listener to the context unless the one held is still registered there, so
/// that starting a service twice logs each status once.
void listenOnce(platform::events::ListenerHandle& held, ExtensionContext& ctx,
                platform::events::Listener listener) {
    // Asking the handle, rather than keeping a flag, lets a listener that is no longer registered
    // be added again.
    if (!held.active())
        held = ctx.addEventListener(platform::ext::StatusEvent::STATUS, std::move(listener));
}

/// Calls a native function whose failure only costs its result.
CallResult callQuietly(const std::string& function, const List& args = {}) {
    auto* ctx = context();
    // Reporting this as an error result lets callers test ok() without looking at the context
    // themselves.
    if (!ctx)
        return CallResult::nativeError("no extension");
    return ctx->callWith(function, args);
}

/// The installed-package text: none without the extension; a native failure is thrown.
std::optional<std::string> installedPackagesText() {
    auto* ctx = context();
    if (!ctx)
        return std::nullopt;
    // The two kinds of failure stay apart: callers can handle an absent extension as "unknown",
    // while a native error interrupts them.
    auto result = ctx->call("getInstalledPackages");
    if (!result.ok())
        throw std::runtime_error(*result.error);
    return result.value.toString();
}

// Measured on the whole row, with tab and label: "a.b\tLabel1" has 10 characters and is kept,
// while a bare "com.ab.cd" has 9 and is skipped.
constexpr size_t kShortestPackageRow = 10;

std::vector<PackageInfo> parsePackageRows(const std::string& text) {
    std::vector<PackageInfo> packages;
    size_t start = 0;
    // start may equal the size after a final newline. substr accepts that position and gives an
    // empty row, which the length test drops. Empty text takes the same path and gives an empty
    // list.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string row = text.substr(start, end == std::string::npos ? end : end - start);
        if (row.size() >= kShortestPackageRow)
            packages.push_back(PackageInfo::parseFromTabbedRow(row));
        if (end == std::string::npos)
            break;
        // Steps over the newline. In "com.ab.cde\nabc" the first row ends at 10, the next starts
        // at 11, and "abc" is then dropped as too short.
        start = end + 1;
    }
    return packages;
}

// The GameCircle status codes and the words each is logged with.
const std::map<std::string, std::string>& gameCircleEvents() {
    static const std::map<std::string, std::string> events = {
        {"qmGameCircleInitError", "GameCircle Init Error Event: "},
        {"qmGameCircleReady", "GameCircle Ready Event: "},
        {"qmScoreSubmitError", "GameCircle Score Submit Error Event: "},
        {"qmScoreSubmit", "GameCircle Score Submit Event: "},
    };
    return events;
}

double mouseCoordinate(const std::string& function) {
    auto result = callQuietly(function);
    // -1 stands for no answer: no extension, a native error or a value that is not a number.
    return result.ok() && result.value.isNumber() ? result.value.asNumber() : -1.0;
}

}  // namespace

void WrapperTools::logDebug(const std::string& tag, const std::string& message) {
    callQuietly("logDebug", {tag, message});
}

void WrapperTools::logError(const std::string& tag, const std::string& message) {
    callQuietly("logError", {tag, message});
}

void WrapperTools::launchNabiStore(const std::string& appId) {
    callQuietly("launchNabiStore", {appId});
}

// Derived from getInstalledPackages(), so the ids keep its order, and both its empty result and
// its exception reach the caller.
std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageIDs() {
    auto packages = getInstalledPackages();
    if (!packages)
        return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& p : *packages)
        ids.push_back(p.packageId);
    return ids;
}

std::optional<std::vector<PackageInfo>> WrapperTools::getInstalledPackages() {
    auto text = installedPackagesText();
    if (!text)
        return std::nullopt;
    return parsePackageRows(*text);
}

// Packages without a label are left out, so a position in this list need not match the same
// position in the id list.
std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageLabels() {
    auto packages = getInstalledPackages();
    if (!packages)
        return std::nullopt;
    std::vector<std::string> labels;
    for (const auto& p : *packages) {
        if (p.label && !p.label->empty())
            labels.push_back(*p.label);
    }
    return labels;
}

std::string WrapperTools::getLocaleCountry() {
    auto* ctx = context();
    if (!ctx)
        return "";
    // Called directly and not through callQuietly, because a native error must be thrown here and
    // not be mistaken for an absent extension.
    auto result = ctx->call("getLocaleCountry");
    if (!result.ok())
        throw std::runtime_error(*result.error);
    return result.value.toString();
}

std::string WrapperTools::getDeviceID() {
    auto result = callQuietly("getAndroidID");
    // An empty id would give every such device the same hash.
    bool answered = result.ok() && result.value.isText() && !result.value.asText().empty();
    // getUniqueID() runs only when the native id is unusable, so otherwise no interface is
    // searched and no id file is written. Either raw id is hashed before it is returned.
    return UniqueID::hash(answered ? result.value.asText() : UniqueID::getUniqueID());
}

// Despite its name this returns the hashed device id, the same value as getDeviceID().
std::string WrapperTools::getAndroidID() {
    platform::runtime::Log::debug(
        "getAndroidID has been deprecated, please use getDeviceID instead.");
    return getDeviceID();
}

void WrapperTools::makeToast(const std::string& text) {
    callQuietly("makeToast", {text});
}

void WrapperTools::initGameCircle() {
    auto* ctx = context();
    if (!ctx)
        return;
    // Static, so that a second call finds the handle of the first and does not add another
    // listener.
    static platform::events::ListenerHandle listening;
    // The listener is added before the native start below, so that a status sent during the start
    // is logged too.
    listenOnce(listening, *ctx, [](platform::events::Event& e) {
        auto& status = static_cast<platform::ext::StatusEvent&>(e);
        auto it = gameCircleEvents().find(status.code);
        // Codes outside the table are ignored here, as the context's other services can send
        // statuses as well.
        if (it != gameCircleEvents().end())
            logDebug("WrapperToolsLib", it->second + status.level);
    });
    ctx->call("initGameCircle");
}

// The native function takes its arguments by position: scoreboard, score, user data.
void WrapperTools::submitGameCircleScore(const std::string& scoreboardId, int32_t score,
                                         const std::string& userData) {
    callQuietly("submitGameCircleScore", {scoreboardId, score, userData});
}

void WrapperTools::showGameCircleScoreboard(const std::string& scoreboardId) {
    callQuietly("showGameCircleScoreboard", {scoreboardId});
}

void WrapperTools::setGameCircleAchievementProgress(const std::string& achievementId,
                                                    double progress) {
    callQuietly("setGameCircleAchievementProgress", {achievementId, progress});
}

void WrapperTools::showGameCircleAchievements() {
    callQuietly("showGameCircleAchievements");
}

void WrapperTools::initPocketChange(const std::string& appId) {
    callQuietly("initPocketChange", {appId});
}

void WrapperTools::initPocketChangeInTestMode(const std::string& appId) {
    callQuietly("initPocketChangeInTestMode", {appId});
}

void WrapperTools::showPocketChangeRewards() {
    callQuietly("showPocketChangeRewards");
}

void WrapperTools::showPocketChangeShop() {
    callQuietly("showPocketChangeShop");
}

void WrapperTools::initChartBoost(const std::string& appId, const std::string& appSignature) {
    auto* ctx = context();
    if (!ctx)
        return;
    // Separate from the GameCircle handle, so that starting one service does not keep the other
    // from adding its listener.
    static platform::events::ListenerHandle listening;
    listenOnce(listening, *ctx, [](platform::events::Event& e) {
        // This logs the code of every status on the shared context without a filter, so once both
        // services are started a known GameCircle status is logged by both listeners.
        logDebug("EVENT", static_cast<platform::ext::StatusEvent&>(e).code);
    });
    ctx->call("initChartBoost", appId, appSignature);
}

void WrapperTools::chartBoostShowInterstitial(const std::string& name) {
    auto* ctx = context();
    if (!ctx)
        return;
    logDebug("WrapperTools", "chartBoostShowInterstitial");
    List args;
    // An empty name is sent as no argument at all, not as an empty string: "" gives an empty list,
    // "level" a list of one.
    if (!name.empty())
        args.emplace_back(name);
    // The context is called directly so that a native error can be logged, but its text is not
    // passed on.
    if (!ctx->callWith("chartBoostShowInterstitial", args).ok())
        logDebug("WrapperTools", "chartBoostShowInterstitial Error");
}

void WrapperTools::chartBoostShowMoreApps() {
    callQuietly("chartBoostShowMoreApps");
}

void WrapperTools::initMouseEvents() {
    callQuietly("initMouseEvents");
}

// Returns -1 when there is no numeric answer, as getMouseY() does; the two are separate native
// calls, not one snapshot of the pointer.
double WrapperTools::getMouseX() {
    return mouseCoordinate("getMouseX");
}

double WrapperTools::getMouseY() {
    return mouseCoordinate("getMouseY");
}

}  // namespace wrappertools
