/*
 * Turns each connector operation into a native extension call by name and passes native status
 * reports on to the game. Every operation ends in call, directly or through one of three wrappers
 * that decide what becomes of the answer: run drops it, textOf makes optional text of it and flag
 * makes a bool. Reports come the other way, from the extension context through the listener set up
 * in the constructor to handleStatusEvent, which dispatches them on the target held in
 * mEventDispatcher. Operation names and argument order are a contract with the native side that
 * the C++ compiler can't check, so a misspelt name still builds.
 */
#include "host/appconnector/Vendamix.h"

#include "host/appconnector/VendamixEvent.h"

namespace appconnector {

using platform::value::List;
using platform::value::Value;

namespace {

// An absent filter becomes a null value instead of being left out, so the native call receives the
// same number of arguments either way. An empty string stays an empty string and remains distinct
// from no filter.
Value optionalText(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

}  // namespace

// The function-local static is built once, even if several threads ask first at the same time. The
// constructor must not reach getInstance itself, because entering the initialisation of a local
// static again from within is undefined behaviour.
Vendamix& Vendamix::getInstance() {
    static Vendamix mInstance;
    return mInstance;
}

// The lambda is the setup for the extension context: it calls the native initialize and then
// subscribes to its status events. Both lambdas capture this, so the connector has to stay at its
// address for as long as the context can call them, which the single static instance provides. The
// cast is unchecked and relies on events of type STATUS being StatusEvent objects.
Vendamix::Vendamix()
    : context_(EXTENSION_ID, "", [this](platform::ext::ExtensionContext& ctx) {
          ctx.call("initialize");
          ctx.addEventListener(platform::ext::StatusEvent::STATUS, [this](auto& e) {
              handleStatusEvent(static_cast<platform::ext::StatusEvent&>(e));
          });
      }) {
    // Asked for in the body, once both members are constructed, so whatever this sets off can
    // already use mEventDispatcher; no target is set at that point, and a report arriving then is
    // dropped. The returned pointer is ignored here because call checks it again each time.
    context_.get();
}

// Replaces the previous target; passing an empty weak_ptr stops the forwarding.
void Vendamix::setEventDispatcher(
    std::weak_ptr<platform::events::EventDispatcher> eventDispatcher) {
    mEventDispatcher = std::move(eventDispatcher);
}

void Vendamix::handleStatusEvent(const platform::ext::StatusEvent& event) {
    // The lock yields a shared owner for the length of the dispatch, so the target stays alive
    // even if a listener releases it or sets another one meanwhile.
    if (auto target = mEventDispatcher.lock()) {
        // The code becomes the event type and the level its param: code "onInterstitialAdFailed"
        // with level "x" reaches the target's listeners for VENDAMIX_INTERSTITIAL_AD_FAILED with
        // param "x". The event is a local object, so a listener that needs the param later must
        // copy it instead of keeping a reference.
        VendamixEvent forwarded(event.code, event.level);
        target->dispatchEvent(forwarded);
    }
}

// The one place where the native side is called on behalf of an operation. An empty optional means
// that no answer was obtained, while a call that succeeded with a null answer gives an optional
// holding a null Value; callers that care about the difference have to test both, as textOf does.
std::optional<Value> Vendamix::call(const std::string& name, List args) {
    auto* ctx = context_.get();
    if (!ctx)
        return std::nullopt;
    auto result = ctx->callWith(name, args);
    if (!result.ok())
        return std::nullopt;
    return std::move(result.value);
}

// Drops the answer and with it any sign of failure, so callers of the void operations can't tell
// whether the native side acted.
void Vendamix::run(const std::string& name, List args) {
    call(name, std::move(args));
}

// Folds a failed call and a null answer into the same empty result. Any other answer goes through
// toString, so it need not have been text, unlike in getMarket and getAppVersionName.
std::optional<std::string> Vendamix::textOf(const std::string& name, List args) {
    auto result = call(name, std::move(args));
    if (!result || result->isNull())
        return std::nullopt;
    return result->toString();
}

// A missing answer gives false, and false is also the fallback handed to asBool. A caller
// therefore can't tell a native "no" from a call that failed.
bool Vendamix::flag(const std::string& name, List args) {
    auto result = call(name, std::move(args));
    return result && result->asBool(false);
}

void Vendamix::showInterstitialAd() {
    run("showInterstitialAd");
}

void Vendamix::setSuccessAdsVars(const std::string& strNetwork, const std::string& strJsonVars) {
    run("setSuccessAdsVars", {strNetwork, strJsonVars});
}

void Vendamix::setHelperAdsVars(const std::string& strNetwork, const std::string& strJsonVars) {
    run("setHelperAdsVars", {strNetwork, strJsonVars});
}

void Vendamix::setNeutralAdsVars(const std::string& strNetwork, const std::string& strJsonVars) {
    run("setNeutralAdsVars", {strNetwork, strJsonVars});
}

void Vendamix::loadSuccessAd(const std::string& strAchievement, const std::string& strReward,
                             bool useGameGUI) {
    run("loadSuccessAd", {strAchievement, strReward, useGameGUI});
}

void Vendamix::loadHelperAd(const std::string& strCaption, const std::string& strEnticementText,
                            const std::string& strReward, const std::string& strButtonLabel,
                            bool useGameGUI) {
    run("loadHelperAd", {strCaption, strEnticementText, strReward, strButtonLabel, useGameGUI});
}

void Vendamix::loadNeutralAd(const std::string& strCaption, const std::string& strBody,
                             bool useGameGUI) {
    run("loadNeutralAd", {strCaption, strBody, useGameGUI});
}

// With tag "end" and no filter the native side receives two arguments, "end" and null; the helper
// and neutral variants build the same list.
void Vendamix::showSuccessAd(const std::string& tag, const std::optional<std::string>& filterName) {
    run("showSuccessAd", {tag, optionalText(filterName)});
}

void Vendamix::showHelperAd(const std::string& tag, const std::optional<std::string>& filterName) {
    run("showHelperAd", {tag, optionalText(filterName)});
}

void Vendamix::showNeutralAd(const std::string& tag, const std::optional<std::string>& filterName) {
    run("showNeutralAd", {tag, optionalText(filterName)});
}

void Vendamix::filterSuccessAds(const std::string& filterName, const std::string& filterKeywords) {
    run("filterSuccessAds", {filterName, filterKeywords});
}

void Vendamix::filterHelperAds(const std::string& filterName, const std::string& filterKeywords) {
    run("filterHelperAds", {filterName, filterKeywords});
}

void Vendamix::filterNeutralAds(const std::string& filterName, const std::string& filterKeywords) {
    run("filterNeutralAds", {filterName, filterKeywords});
}

// This and the other network getters send exactly one argument, which is null when no filter is
// given; the argument list is never empty.
std::optional<std::string> Vendamix::getSuccessAdNetworkName(
    const std::optional<std::string>& filterName) {
    return textOf("getSuccessAdNetworkName", {optionalText(filterName)});
}

std::optional<std::string> Vendamix::getHelperAdNetworkName(
    const std::optional<std::string>& filterName) {
    return textOf("getHelperAdNetworkName", {optionalText(filterName)});
}

std::optional<std::string> Vendamix::getNeutralAdNetworkName(
    const std::optional<std::string>& filterName) {
    return textOf("getNeutralAdNetworkName", {optionalText(filterName)});
}

std::optional<std::string> Vendamix::getSuccessAdNetworkType(
    const std::optional<std::string>& filterName) {
    return textOf("getSuccessAdNetworkType", {optionalText(filterName)});
}

std::optional<std::string> Vendamix::getHelperAdNetworkType(
    const std::optional<std::string>& filterName) {
    return textOf("getHelperAdNetworkType", {optionalText(filterName)});
}

std::optional<std::string> Vendamix::getNeutralAdNetworkType(
    const std::optional<std::string>& filterName) {
    return textOf("getNeutralAdNetworkType", {optionalText(filterName)});
}

std::optional<std::string> Vendamix::getSuccessAdNetworkTags(
    const std::optional<std::string>& filterName) {
    return textOf("getSuccessAdNetworkTags", {optionalText(filterName)});
}

std::optional<std::string> Vendamix::getHelperAdNetworkTags(
    const std::optional<std::string>& filterName) {
    return textOf("getHelperAdNetworkTags", {optionalText(filterName)});
}

std::optional<std::string> Vendamix::getNeutralAdNetworkTags(
    const std::optional<std::string>& filterName) {
    return textOf("getNeutralAdNetworkTags", {optionalText(filterName)});
}

bool Vendamix::doesSuccessAdProvideGUI(const std::optional<std::string>& filterName) {
    return flag("doesSuccessAdProvideGUI", {optionalText(filterName)});
}

bool Vendamix::doesHelperAdProvideGUI(const std::optional<std::string>& filterName) {
    return flag("doesHelperAdProvideGUI", {optionalText(filterName)});
}

bool Vendamix::doesNeutralAdProvideGUI(const std::optional<std::string>& filterName) {
    return flag("doesNeutralAdProvideGUI", {optionalText(filterName)});
}

void Vendamix::setSuccessAdsAutoMode(const std::string& strSuccessAchievement,
                                     const std::string& strSuccessReward, bool useGameGUI) {
    run("setSuccessAdsAutoMode", {strSuccessAchievement, strSuccessReward, useGameGUI});
}

void Vendamix::setHelperAdsAutoMode(const std::string& strHelperCaption,
                                    const std::string& strHelperEnticementText,
                                    const std::string& strHelperReward,
                                    const std::string& strHelperButtonLabel, bool useGameGUI) {
    run("setHelperAdsAutoMode", {strHelperCaption, strHelperEnticementText, strHelperReward,
                                 strHelperButtonLabel, useGameGUI});
}

void Vendamix::setNeutralAdsAutoMode(const std::string& strNeutralCaption,
                                     const std::string& strNeutralBody, bool useGameGUI) {
    run("setNeutralAdsAutoMode", {strNeutralCaption, strNeutralBody, useGameGUI});
}

void Vendamix::rewardedAdSetupComplete() {
    run("rewardedAdSetupComplete");
}

void Vendamix::reportAchievement(const std::string& achievementName) {
    run("reportAchievement", {achievementName});
}

void Vendamix::promptIncentive(const std::string& incentiveName, const std::string& incentiveText) {
    run("promptIncentive", {incentiveName, incentiveText});
}

bool Vendamix::isIncentiveRewardGranted(const std::string& incentiveName) {
    return flag("isIncentiveRewardGranted", {incentiveName});
}

void Vendamix::reportAttribution(const std::string& vendor, const std::string& userType) {
    run("reportAttribution", {vendor, userType});
}

void Vendamix::showMoreGames() {
    run("showMoreGames");
}

void Vendamix::showNewsletter() {
    run("showNewsletter");
}

void Vendamix::showPlumCrestGames() {
    run("showPlumCrestGames");
}

// The number goes to the native side as it is, with no range check here: 24 arrives as the single
// argument 24.
void Vendamix::suspendAdsForHours(int32_t hours) {
    run("suspendAdsForHours", {hours});
}

bool Vendamix::isOfferwallReady() {
    return flag("isOfferwallReady");
}

bool Vendamix::isSpecialOfferReady() {
    return flag("isSpecialOfferReady");
}

void Vendamix::showOfferwall() {
    run("showOfferwall");
}

void Vendamix::showSpecialOffer(const std::string& grantedReward) {
    run("showSpecialOffer", {grantedReward});
}

void Vendamix::enableLocalNotification(const std::string& message) {
    run("enableLocalNotification", {message});
}

// The title comes before the message, whereas enableLocalNotification sends the message alone.
// Swapping the two strings here would still compile and show them in each other's place.
void Vendamix::enableLocalNotificationWithDelay(const std::string& title,
                                                const std::string& message, int32_t delaySeconds) {
    run("enableLocalNotificationWithDelay", {title, message, delaySeconds});
}

void Vendamix::disableLocalNotification() {
    run("disableLocalNotification");
}

bool Vendamix::arePushNotificationsAvailable() {
    return flag("arePushNotificationsAvailable");
}

bool Vendamix::arePushNotificationsEnabled() {
    return flag("arePushNotificationsEnabled");
}

void Vendamix::setPushNotificationsChannel(const std::string& channel) {
    run("setPushNotificationsChannel", {channel});
}

void Vendamix::disablePushNotifications() {
    run("disablePushNotifications");
}

void Vendamix::enablePushNotifications() {
    run("enablePushNotifications");
}

void Vendamix::enterGameScreen(const std::string& name, bool allowOverlays) {
    run("enterGameScreen", {name, allowOverlays});
}

void Vendamix::leaveGameScreen() {
    run("leaveGameScreen");
}

void Vendamix::reportGameEvent(const std::string& eventName) {
    run("reportGameEvent", {eventName});
}

void Vendamix::reportGameEventWithValue(const std::string& eventName, const std::string& valueName,
                                        int32_t valueData) {
    run("reportGameEventWithValue", {eventName, valueName, valueData});
}

void Vendamix::showMultiplayerWall() {
    run("showMultiplayerWall");
}

void Vendamix::cancelMultiplayerGame() {
    run("cancelMultiplayerGame");
}

void Vendamix::updateMultiplayerScore(int32_t score) {
    run("updateMultiplayerScore", {score});
}

void Vendamix::completeMultiplayerGame(int32_t score) {
    run("completeMultiplayerGame", {score});
}

bool Vendamix::isAdOverlayReady() {
    return flag("isAdOverlayReady");
}

// The corners are passed on in the order given, without clamping or sorting: a box from (0.1, 0.2)
// to (0.9, 0.8) arrives as 0.1, 0.2, 0.9, 0.8, followed by the duration and the rectangle switch.
void Vendamix::showAdOverlay(double x1, double y1, double x2, double y2, int32_t nAnimDuration,
                             bool bShowRectangle) {
    run("showAdOverlay", {x1, y1, x2, y2, nAnimDuration, bShowRectangle});
}

void Vendamix::advanceAdOverlay() {
    run("advanceAdOverlay");
}

void Vendamix::hideAdOverlay(int32_t nAnimDuration) {
    run("hideAdOverlay", {nAnimDuration});
}

void Vendamix::executeCommand(const std::string& command, const std::string& parameters) {
    run("executeCommand", {command, parameters});
}

void Vendamix::logMessage(const std::string& module, const std::string& message) {
    run("logMessage", {module, message});
}

// Stricter than textOf: an answer that isn't text counts as none instead of being converted. The
// text is put into the returned optional before the local result goes away.
std::optional<std::string> Vendamix::getMarket() {
    auto result = call("getMarket");
    return result && result->isText() ? std::optional(result->asText()) : std::nullopt;
}

// Uses the same strict text test as getMarket, so a version name delivered as a number is reported
// as none.
std::optional<std::string> Vendamix::getAppVersionName() {
    auto result = call("getAppVersionName");
    return result && result->isText() ? std::optional(result->asText()) : std::nullopt;
}

// Only an answer of type Integer is accepted; anything else, such as text "12", gives 0 just as a
// failed call does. Callers should read 0 as unknown.
int32_t Vendamix::getAppVersionCode() {
    auto result = call("getAppVersionCode");
    return result && result->type() == Value::Type::Integer ? result->asInt() : 0;
}

}  // namespace appconnector
