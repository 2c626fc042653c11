/*
 * Runs rewarded videos, currency grants and overlay ads through the connector and reports rewarded
 * outcomes to the game as container messages. Construction configures the ad kinds from settings,
 * then attaches the event listeners. An availability query stores the video type that
 * requestRewardedVideo later reads. A request clears the old state, then either shows the ad or
 * offers the game's own opt-in screen, whose answer returns through customOptIn or
 * customOptInFiltered. show() marks the kind as pending; grants, dismissals and failures count
 * only for that kind, and a dismissal or failure ends the request.
 */
#include "host/qmgamewrapper/adservices/vendamix/RewardAdManagerVendamix.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "host/appconnector/Vendamix.h"
#include "host/appconnector/VendamixEvent.h"
#include "host/core/LeadingInteger.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/GameNotice.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/vendamix/InterstitialAdManagerVendamix.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper::adservices::vendamix {

using appconnector::VendamixEvent;
using platform::events::Event;
using tracking::TrackingManager;

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

void debugAndTrack(const std::string& text) {
    debug(text);
    TrackingManager::trackCustomEvent(text);
}

// A missing network name goes into the tracking events as the word "null".
std::string text(const std::optional<std::string>& value) {
    return value.value_or("null");
}

std::string flagText(bool on) {
    return on ? "true" : "false";
}

// Only the exact text "true" switches a feature on. A missing setting, "TRUE" or "1" leaves it
// off, because an empty optional never equals a text.
bool switchOn(const char* name) {
    return ALSettings::getSubSetting(RewardAdManagerVendamix::SETTING, name) == "true";
}

std::string subSetting(const char* name) {
    return ALSettings::getSubSetting(RewardAdManagerVendamix::SETTING, name).value_or("");
}

/// An empty filter name is no filter.
std::optional<std::string> filterOf(const std::string& filterName) {
    return filterName.empty() ? std::nullopt : std::optional(filterName);
}

}  // namespace

RewardAdManagerVendamix::RewardAdManagerVendamix(
    std::shared_ptr<InterstitialAdManagerVendamix> interstitials)
    : vendamix_(appconnector::Vendamix::getInstance()) {
    // Checked here because the relays in subscribe() hold only a weak pointer: with a null manager
    // they would drop the interstitial events without a sign.
    if (!interstitials)
        throw std::invalid_argument(
            "the reward manager needs the connector's interstitial manager");
    configure();
    subscribe(interstitials);
}

// Sets up each ad kind whose switch is on, its filter before its auto mode, and reports the setup
// complete at the end, even when no kind was switched on.
void RewardAdManagerVendamix::configure() {
    const bool useCustomUI = switchOn("customUI");
    if (useCustomUI)
        debug("RewardAdManagerVendamix::useCustomUI");
    if (switchOn("includeSuccess")) {
        debug("RewardAdManagerVendamix::includeSuccess");
        // Tests whether the setting exists, not whether it has text, so a filter that is present
        // but empty would still be passed on.
        if (auto filter = ALSettings::getSubSetting(SETTING, "successFilter")) {
            debug("RewardAdManagerVendamix::successFilter - " + *filter);
            vendamix_.filterSuccessAds("", *filter);
        }
        vendamix_.setSuccessAdsAutoMode(subSetting("successTitle"), subSetting("successText"),
                                        useCustomUI);
    }
    if (switchOn("includeHelper")) {
        debug("RewardAdManagerVendamix::includeHelper");
        if (auto filter = ALSettings::getSubSetting(SETTING, "helperFilter")) {
            debug("RewardAdManagerVendamix::helperFilter - " + *filter);
            vendamix_.filterHelperAds("", *filter);
        }
        vendamix_.setHelperAdsAutoMode(subSetting("helperTitle"),
                                       "Reward:", subSetting("helperText"), "OK", useCustomUI);
    }
    if (switchOn("includeNeutral")) {
        debug("RewardAdManagerVendamix::includeNeutral");
        if (auto filter = ALSettings::getSubSetting(SETTING, "neutralFilter")) {
            debug("RewardAdManagerVendamix::neutralFilter - " + *filter);
            vendamix_.filterNeutralAds(FIRST_NEUTRAL, *filter);
        }
        vendamix_.setNeutralAdsAutoMode(subSetting("neutralTitle"), subSetting("neutralText"),
                                        useCustomUI);
    }
    // This block only adds a filter. The neutral title, text and auto mode come from the
    // includeNeutral block alone.
    if (switchOn("includeSecondNeutral")) {
        debug("RewardAdManagerVendamix::includeSecondNeutral");
        if (auto filter = ALSettings::getSubSetting(SETTING, "secondNeutralFilter")) {
            debug("RewardAdManagerVendamix::secondNeutralFilter - " + *filter);
            vendamix_.filterNeutralAds(SECOND_NEUTRAL, *filter);
        }
    }
    vendamix_.rewardedAdSetupComplete();
}

void RewardAdManagerVendamix::subscribe(
    const std::shared_ptr<InterstitialAdManagerVendamix>& interstitials) {
    // The listeners below capture a bare this, so no event may be dispatched through this object
    // once the manager is gone.
    eventDispatcher_ = std::make_shared<platform::events::EventDispatcher>();
    auto& on = *eventDispatcher_;
    // The cast to VendamixEvent is unchecked: whoever dispatches this type, or one of the neutral
    // readiness types below, must send a VendamixEvent, since param is read from it.
    on.addEventListener(VendamixEvent::VENDAMIX_VIRTUAL_CURRENCY_GRANTED,
                        [this](Event& e) { onCurrency(static_cast<VendamixEvent&>(e).param); });
    on.addEventListener(VendamixEvent::VENDAMIX_SUCCESS_REWARDED_AD_READY,
                        [this](Event&) { readyReward = true; });
    on.addEventListener(VendamixEvent::VENDAMIX_SUCCESS_REWARDED_AD_UNAVAILABLE,
                        [this](Event&) { readyReward = false; });
    on.addEventListener(VendamixEvent::VENDAMIX_SUCCESS_REWARDED_AD_DISMISSED,
                        [this](Event&) { onDismissed(Kind::Success); });
    on.addEventListener(VendamixEvent::VENDAMIX_SUCCESS_REWARDED_AD_FAILED,
                        [this](Event&) { onFailed(Kind::Success); });
    on.addEventListener(VendamixEvent::VENDAMIX_SUCCESS_REWARD_GRANTED,
                        [this](Event&) { onGranted(Kind::Success); });
    on.addEventListener(VendamixEvent::VENDAMIX_HELPER_REWARDED_AD_READY,
                        [this](Event&) { readyHelp = true; });
    on.addEventListener(VendamixEvent::VENDAMIX_HELPER_REWARDED_AD_UNAVAILABLE,
                        [this](Event&) { readyHelp = false; });
    on.addEventListener(VendamixEvent::VENDAMIX_HELPER_REWARDED_AD_DISMISSED,
                        [this](Event&) { onDismissed(Kind::Helper); });
    on.addEventListener(VendamixEvent::VENDAMIX_HELPER_REWARDED_AD_FAILED,
                        [this](Event&) { onFailed(Kind::Helper); });
    on.addEventListener(VendamixEvent::VENDAMIX_HELPER_REWARD_GRANTED,
                        [this](Event&) { onGranted(Kind::Helper); });
    on.addEventListener(VendamixEvent::VENDAMIX_NEUTRAL_REWARDED_AD_READY, [this](Event& e) {
        onNeutralReadiness(static_cast<VendamixEvent&>(e).param, true);
    });
    on.addEventListener(VendamixEvent::VENDAMIX_NEUTRAL_REWARDED_AD_UNAVAILABLE, [this](Event& e) {
        onNeutralReadiness(static_cast<VendamixEvent&>(e).param, false);
    });
    on.addEventListener(VendamixEvent::VENDAMIX_NEUTRAL_REWARDED_AD_DISMISSED,
                        [this](Event&) { onDismissed(Kind::Neutral); });
    on.addEventListener(VendamixEvent::VENDAMIX_NEUTRAL_REWARDED_AD_FAILED,
                        [this](Event&) { onFailed(Kind::Neutral); });
    on.addEventListener(VendamixEvent::VENDAMIX_NEUTRAL_REWARD_GRANTED,
                        [this](Event&) { onGranted(Kind::Neutral); });
    // The interstitial manager is held weakly, so the dispatcher does not keep it alive and its
    // events are dropped once it is destroyed.
    std::weak_ptr<InterstitialAdManagerVendamix> weak = interstitials;
    // Makes a listener from a member function of the interstitial manager, so that its three
    // events share the same lifetime check.
    auto relay = [weak](void (InterstitialAdManagerVendamix::*handler)(Event&)) {
        return [weak, handler](Event& e) {
            if (auto manager = weak.lock())
                ((*manager).*handler)(e);
        };
    };
    on.addEventListener(VendamixEvent::VENDAMIX_INTERSTITIAL_ADS_AVAILABLE,
                        relay(&InterstitialAdManagerVendamix::onInterstitialAdsAvailable));
    on.addEventListener(VendamixEvent::VENDAMIX_INTERSTITIAL_AD_DISMISSED,
                        relay(&InterstitialAdManagerVendamix::onInterstitialAdDismissed));
    on.addEventListener(VendamixEvent::VENDAMIX_INTERSTITIAL_AD_FAILED,
                        relay(&InterstitialAdManagerVendamix::onInterstitialAdFailed));
    // Handed over last, when the listeners are all in place, so the connector never gets a
    // half-filled dispatcher.
    vendamix_.setEventDispatcher(eventDispatcher_);
}

// Maps the game's video type to an ad kind. For an unknown type the result is empty: the
// availability queries then answer false, and requests and opt-ins show nothing.
std::optional<RewardAdManagerVendamix::Kind> RewardAdManagerVendamix::kindOf(
    const std::string& videoType) {
    if (videoType == REWARD_VIDEO_ACHIEVEMENT)
        return Kind::Success;
    if (videoType == REWARD_VIDEO_HELP)
        return Kind::Helper;
    if (videoType == REWARD_VIDEO_STANDARD)
        return Kind::Neutral;
    return std::nullopt;
}

// Returns a reference, so the queries read the flag and show() clears it through the same choice.
// The filter matters for neutral ads only.
bool& RewardAdManagerVendamix::readyFlag(Kind kind, const Filter& filter) {
    switch (kind) {
        case Kind::Success:
            return readyReward;
        case Kind::Helper:
            return readyHelp;
        case Kind::Neutral:
            break;
    }
    // No filter or FIRST_NEUTRAL picks readyStandard; any other name picks readyStandard2, not
    // just SECOND_NEUTRAL.
    return !filter || *filter == FIRST_NEUTRAL ? readyStandard : readyStandard2;
}

bool RewardAdManagerVendamix::isRewardedVideoAvailable(const std::string& videoType,
                                                       const std::string& videoTitle,
                                                       const std::string&, const std::string&) {
    debug("isRewardedVideoAvailable:" + videoType);
    TrackingManager::trackCustomEvent("isRewardedVideoAvailable-" + videoType);
    // Kept because requestRewardedVideo() takes no arguments: it requests the type asked about
    // last, so a query has to come first.
    currentVideoType = videoType;
    currentVideoTitle = videoTitle;
    const auto kind = kindOf(videoType);
    return kind && readyFlag(*kind, FIRST_NEUTRAL);
}

bool RewardAdManagerVendamix::isRewardedVideoAvailableFiltered(const std::string& videoType,
                                                               const std::string& filterName) {
    debug("isRewardedVideoAvailableFiltered:" + videoType + "-" + filterName);
    TrackingManager::trackCustomEvent("isRewardedVideoAvailableFiltered-" + videoType + "-" +
                                      filterName);
    // Only the type is stored here; the title stays that of the last unfiltered query.
    currentVideoType = videoType;
    const auto kind = kindOf(videoType);
    return kind && readyFlag(*kind, filterOf(filterName));
}

std::optional<std::string> RewardAdManagerVendamix::networkName(Kind kind, const Filter& filter) {
    switch (kind) {
        case Kind::Success:
            return vendamix_.getSuccessAdNetworkName(filter);
        case Kind::Helper:
            return vendamix_.getHelperAdNetworkName(filter);
        case Kind::Neutral:
            break;
    }
    return vendamix_.getNeutralAdNetworkName(filter);
}

bool RewardAdManagerVendamix::providesGUI(Kind kind, const Filter& filter) {
    switch (kind) {
        case Kind::Success:
            return vendamix_.doesSuccessAdProvideGUI(filter);
        case Kind::Helper:
            return vendamix_.doesHelperAdProvideGUI(filter);
        case Kind::Neutral:
            break;
    }
    return vendamix_.doesNeutralAdProvideGUI(filter);
}

void RewardAdManagerVendamix::show(Kind kind, const Filter& filter) {
    // Set before the connector is called, so that an event raised during the call already finds
    // its request waiting.
    pendingKind_ = kind;
    switch (kind) {
        case Kind::Success:
            vendamix_.showSuccessAd("success", filter);
            break;
        case Kind::Helper:
            vendamix_.showHelperAd("helper", filter);
            break;
        case Kind::Neutral:
            vendamix_.showNeutralAd("neutral", filter);
            break;
    }
    // The shown video is used up: availability answers false until the connector reports this kind
    // ready again.
    readyFlag(kind, filter) = false;
}

// Shows the ad at once when the network brings its own opt-in screen or the game has supplied
// none; otherwise tracks the offer and calls the game's function. No kind is pending while that
// offer is up, so ad events in that time are ignored. The three filters serve the network name,
// the screen check and the showing, because an unfiltered request checks the screen without a
// filter.
void RewardAdManagerVendamix::showOrOffer(Kind kind, const Filter& nameFilter,
                                          const Filter& guiFilter, const Filter& showFilter) {
    if (providesGUI(kind, guiFilter) || !customUIFunction_) {
        show(kind, showFilter);
        return;
    }
    debug("RewardAdManager::showCustomOptIn");
    const std::string network = text(networkName(kind, nameFilter));
    TrackingManager::trackCustomEvent("rewardStats-showCustomOptIn-" + network);
    TrackingManager::trackCustomEvent("rewardStats-showCustomOptIn-" + currentVideoType + "-" +
                                      network);
    // A copy: the game's screen may hand in another function while it runs.
    const auto offer = customUIFunction_;
    offer(currentVideoType, currentVideoTitle);
}

void RewardAdManagerVendamix::startRequest() {
    // A new request replaces one still waiting: outcomes from now on answer this one.
    pendingKind_.reset();
    // A grant left over from a request that was never dismissed would otherwise make the next
    // dismissal count as rewarded, and would block the new request's own grant.
    rewardGranted = false;
    debug("rewardGranted " + flagText(rewardGranted));
}

void RewardAdManagerVendamix::requestRewardedVideo() {
    debug("RewardAdManagerVendamix::requestRewardedVideo");
    TrackingManager::trackCustomEvent("requestRewardedVideo-" + currentVideoType);
    // Runs before the type is checked, so even a request of an unknown type drops the one that was
    // waiting.
    startRequest();
    const auto kind = kindOf(currentVideoType);
    if (!kind)
        return;
    // Neutral ads come under two filter names, so an unfiltered neutral request means the first;
    // the other kinds go without a filter.
    const Filter neutral = *kind == Kind::Neutral ? Filter(FIRST_NEUTRAL) : std::nullopt;
    // Kept for the opt-in tracking, which runs later, when the game's screen has answered.
    currentProvider = networkName(*kind, neutral);
    showOrOffer(*kind, neutral, std::nullopt, neutral);
}

void RewardAdManagerVendamix::requestRewardedVideoFiltered(const std::string& videoType,
                                                           const std::string& filterName) {
    debug("RewardAdManagerVendamix::requestRewardedVideoFiltered");
    TrackingManager::trackCustomEvent("requestRewardedVideoFiltered-" + videoType + "-" +
                                      filterName);
    currentVideoType = videoType;
    startRequest();
    const auto kind = kindOf(videoType);
    if (!kind)
        return;
    // An empty name means no filter, except that a neutral request falls back to FIRST_NEUTRAL. So
    // "" gives no filter for a helper video and FIRST_NEUTRAL for a standard one.
    Filter filter = filterOf(filterName);
    if (*kind == Kind::Neutral && !filter)
        filter = FIRST_NEUTRAL;
    currentProvider = networkName(*kind, *kind == Kind::Neutral ? filter : std::nullopt);
    showOrOffer(*kind, filter, filter, filter);
}

// Replaces the earlier function. An empty one takes the game's screen away again, and
// showOrOffer() then shows ads directly.
void RewardAdManagerVendamix::supplyRewardUI(ShowRewardUI show) {
    debug("RewardAdManagerVendamix::supplyRewardUI");
    customUIFunction_ = std::move(show);
}

// Holds one listener at a time; a new one replaces the last.
void RewardAdManagerVendamix::listenForCurrencyEvent(CurrencyCallback callback) {
    debug("RewardAdManagerVendamix::listenForCurrencyEvent");
    currencyFunction_ = std::move(callback);
}

// The game's screen calls this with the player's answer. A refusal is only tracked: no ad is shown
// and no container message is sent.
void RewardAdManagerVendamix::customOptIn(bool optIn) {
    const std::string provider = text(currentProvider);
    if (!optIn) {
        debugAndTrack("rewardStats-customOptOut-" + provider);
        TrackingManager::trackCustomEvent("rewardStats-customOptOut-" + currentVideoType + "-" +
                                          provider);
        return;
    }
    debugAndTrack("rewardStats-customOptIn-" + provider);
    TrackingManager::trackCustomEvent("rewardStats-customOptIn-" + currentVideoType + "-" +
                                      provider);
    // The kind comes from currentVideoType, which every availability query overwrites, so the
    // answer applies to the type asked about last.
    if (const auto kind = kindOf(currentVideoType))
        show(*kind, std::nullopt);
}

void RewardAdManagerVendamix::customOptInFiltered(bool optIn, const std::string& filterName) {
    if (!optIn) {
        // The filter has no bearing on a refusal, so both ways of opting out share one path and
        // the same tracking.
        customOptIn(false);
        return;
    }
    const std::string provider = text(currentProvider);
    debugAndTrack("rewardStats-customOptInFiltered-" + provider);
    TrackingManager::trackCustomEvent("rewardStats-customOptInFiltered-" + currentVideoType + "-" +
                                      provider + "-" + filterName);
    const auto kind = kindOf(currentVideoType);
    if (!kind)
        return;
    Filter filter = filterOf(filterName);
    // The same fallback as in requestRewardedVideoFiltered(), so that the request and its opt-in
    // reach the same neutral ad for an empty name.
    if (*kind == Kind::Neutral && !filter)
        filter = FIRST_NEUTRAL;
    show(*kind, filter);
}

void RewardAdManagerVendamix::showCurrencyOffer() {
    debug("RewardAdManagerVendamix::showCurrencyOffer");
    vendamix_.reportAchievement("offer_wall");
}

namespace {

/// The tracking words of a kind: for a dismissal or failure, and for a grant.
std::pair<const char*, const char*> words(int kind) {
    // Indexed by the number of the Kind, so the rows must stay in the order of that enum. Only the
    // helper row has two different words.
    static constexpr std::pair<const char*, const char*> table[] = {
        {"achieve", "achieve"}, {"help", "helper"}, {"standard", "standard"}};
    return table[kind];
}

}  // namespace

bool RewardAdManagerVendamix::isCurrent(Kind kind, const char* event) const {
    // An empty pendingKind_ equals no kind, so events that come before a show or after the end are
    // ignored, as is a helper event while a neutral video is pending.
    if (pendingKind_ == kind)
        return true;
    debug(std::string("RewardAdManagerVendamix:: ") + event +
          " with no request of its kind waiting; ignored");
    return false;
}

// Clears both fields together; a second dismissal or failure for the same request then fails
// isCurrent() and sends nothing.
void RewardAdManagerVendamix::endRequest() {
    pendingKind_.reset();
    rewardGranted = false;
}

// Reports the reward at most once per request. The request stays pending afterwards, because the
// dismissal that follows still has to be matched to it.
void RewardAdManagerVendamix::onGranted(Kind kind) {
    if (!isCurrent(kind, "reward granted"))
        return;
    if (rewardGranted) {
        debug("RewardAdManagerVendamix:: reward granted again for one request; ignored");
        return;
    }
    debugAndTrack(std::string("rewardComplete-vendamix-") + words(int(kind)).second);
    // Set before the notice goes out, so a grant arriving while it is being sent already counts as
    // a repeat.
    rewardGranted = true;
    debug("rewardGranted " + flagText(rewardGranted));
    GameNotice::send(GameWrapper::CMD_REWARD_VIDEO_COMPLETE);
}

void RewardAdManagerVendamix::onDismissed(Kind kind) {
    if (!isCurrent(kind, "rewarded ad dismissed"))
        return;
    debugAndTrack(std::string("rewardDismissed-vendamix-") + words(int(kind)).first);
    // Copied because endRequest() clears the flag. The request ends before the notice is sent, so
    // a new request that the game starts in response is not wiped out here.
    const bool granted = rewardGranted;
    endRequest();
    // Closing after a grant is a plain dismissal; closing without one means that the player earned
    // nothing, and the game is told of a failure.
    GameNotice::send(granted ? GameWrapper::CMD_REWARD_VIDEO_DISMISSED
                             : GameWrapper::CMD_REWARD_VIDEO_FAIL);
}

void RewardAdManagerVendamix::onFailed(Kind kind) {
    if (!isCurrent(kind, "rewarded ad failed"))
        return;
    debugAndTrack(std::string("rewardFail-vendamix-") + words(int(kind)).first);
    // Ended before the notice, as in onDismissed(), so a retry started from it keeps its own
    // state.
    endRequest();
    GameNotice::send(GameWrapper::CMD_REWARD_VIDEO_FAIL);
}

// The event's param carries the neutral filter name. As in readyFlag(), any name other than
// FIRST_NEUTRAL belongs to the second flag.
void RewardAdManagerVendamix::onNeutralReadiness(const std::string& param, bool ready) {
    debug(std::string(ready ? "onNeutralRewardedAdReady-" : "onNeutralRewardedAdUnavailable-") +
          param);
    (param == FIRST_NEUTRAL ? readyStandard : readyStandard2) = ready;
}

void RewardAdManagerVendamix::onCurrency(const std::string& param) {
    debug("RewardAdManagerVendamix::currencyGranted::" + param);
    if (!currencyFunction_) {
        // Keeping it for a listener that comes later could pay it twice on a re-delivery.
        debug("RewardAdManagerVendamix::currencyGranted - no listener yet; the grant is dropped");
        return;
    }
    // Called through a copy, since the listener may register another one while it runs and so
    // replace the function being executed.
    const auto callback = currencyFunction_;
    // A param that yields no number still reaches the listener, as a grant of 0.
    callback(core::LeadingInteger::parse(param).value_or(0));
}

// Takes the corners as fractions of the screen, the form that showNativeAd() computes, and passes
// them on unchanged. The last flag is not used.
void RewardAdManagerVendamix::showNativeOverlayAd(double x1, double y1, double x2, double y2,
                                                  bool showDebug, bool) {
    debug("RewardAdManagerVendamix::showNativeAd");
    vendamix_.showAdOverlay(x1, y1, x2, y2, BOX_ANIMATION, showDebug);
}

void RewardAdManagerVendamix::showNativeAd(int32_t x, int32_t y) {
    double x1, y1, x2, y2;
    // Any orientation other than "landscape" is laid out as portrait.
    if (QMGameWrapper::ORIENTATION == "landscape") {
        // The box is 300 by 250 on a 1024 by 600 screen. The point 512, 300 gives the corners 0.5,
        // 0.5 and about 0.79, 0.92. The decimal divisors keep the integer coordinates from being
        // divided to 0.
        x1 = x / 1024.0;
        y1 = y / 600.0;
        x2 = (x + 300) / 1024.0;
        y2 = (y + 250) / 600.0;
    } else {
        // The portrait box is 400 wide and starts 50 to the left of the point.
        x -= 50;
        // Uses the shifted x on a 600 by 1024 screen: the point 100, 512 becomes x 50, with
        // corners at about 0.08, 0.5 and 0.75, 0.74. The log line below shows the shifted x too.
        x1 = x / 600.0;
        y1 = y / 1024.0;
        x2 = (x + 400) / 600.0;
        y2 = (y + 250) / 1024.0;
    }
    std::ostringstream corners;
    corners << x1 << " " << y1 << " " << x2 << " " << y2;
    debug("RewardAdManagerVendamix::showNativeAd");
    debug("RewardAdManagerVendamix::showNativeAd - point " + std::to_string(x) + " " +
          std::to_string(y));
    debug("RewardAdManagerVendamix::showNativeAd - box " + corners.str());
    vendamix_.showAdOverlay(x1, y1, x2, y2, BOX_ANIMATION, false);
}

void RewardAdManagerVendamix::showNextNativeAd() {
    vendamix_.advanceAdOverlay();
}

void RewardAdManagerVendamix::removeNativeAd() {
    vendamix_.hideAdOverlay(BOX_ANIMATION);
}

void RewardAdManagerVendamix::showMoreGames() {
    vendamix_.showMoreGames();
}

// Builds the JSON object with the zone as its single entry, keeping a number a number: 123 gives
// {"zone":123} and abc gives {"zone":"abc"}.
std::string RewardAdManagerVendamix::zoneVars(const std::string& zone) {
    nlohmann::ordered_json vars = nlohmann::ordered_json::object();
    // With exceptions switched off, text that is not JSON comes back as discarded instead of
    // throwing. That text, and JSON of another type such as true or [1], is stored as a plain
    // string.
    auto read = nlohmann::ordered_json::parse(zone, nullptr, false);
    vars["zone"] = !read.is_discarded() && (read.is_number() || read.is_string())
                       ? read
                       : nlohmann::ordered_json(zone);
    return vars.dump();
}

void RewardAdManagerVendamix::changeMediabrixZone(const std::string& placement,
                                                  const std::string& rewardTitle,
                                                  const std::string& rewardText, bool useCustomUI,
                                                  const std::string& zone) {
    debug("RewardAdManagerVendamix::changeMediabrixZone - " + placement + " " + rewardTitle + " " +
          rewardText + " " + zone + " " + flagText(useCustomUI));
    // Only the achievement and help placements have a zone to change; for any other placement, the
    // standard one included, the call does no more than log.
    if (placement == REWARD_VIDEO_ACHIEVEMENT) {
        vendamix_.setSuccessAdsAutoMode(rewardTitle, rewardText, useCustomUI);
        vendamix_.setSuccessAdsVars("mediabrix", zoneVars(zone));
    } else if (placement == REWARD_VIDEO_HELP) {
        vendamix_.setHelperAdsAutoMode(rewardTitle, "Reward:", rewardText, "OK", useCustomUI);
        vendamix_.setHelperAdsVars("mediabrix", zoneVars(zone));
    }
}

void RewardAdManagerVendamix::registerForNotifications() {
    vendamix_.enablePushNotifications();
}

// The state text goes to the connector as the screen name, with no mapping or check.
void RewardAdManagerVendamix::reportGameState(const std::string& state) {
    debug("RewardAdManagerVendamix::reportGameState - " + state);
    vendamix_.enterGameScreen(state, true);
}

}  // namespace qmgamewrapper::adservices::vendamix
