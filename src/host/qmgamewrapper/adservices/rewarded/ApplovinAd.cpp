/*
 * Serves interstitials and rewarded videos through one extension, whose status events come back to
 * onStatus and are split into load reports and reward outcomes. A rewarded video is loaded ahead:
 * a load report makes it available, a show uses it up, and the outcome both settles the pending
 * request and asks for the next load. Interstitials are instead loaded and shown in one step on
 * request.
 */
#include "host/qmgamewrapper/adservices/rewarded/ApplovinAd.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/SplitText.h"
#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper::adservices::rewarded {

using platform::value::Value;

namespace {

// With no host instance yet, logging counts as off.
bool debugLogOn() {
    auto* host = QMGameWrapper::instance;
    return host && (host->debugPanelOn() || host->nativeLogOn());
}

}  // namespace

ApplovinAd::ApplovinAd() : AdNetworkBase(NAME) {
    supportsRewardedVideo = true;
    extension_.call("setSdkKey", {Value(ALSettings::getSubSetting("lov", "sdkKey").value_or(""))});
    extension_.call("setVerboseLogging", {Value(debugLogOn())});
    extension_.call("initializeSdk");
    extension_.call("preloadAd", {Value(REWARDED)});
    extension_.onStatus(
        [this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

void ApplovinAd::registerWithManagers() {
    includeInInterstitialManager();
    includeInRewardManager();
}

void ApplovinAd::showAd(const std::string&) {
    adRequested = true;
    extension_.call("loadAndShowAd", {Value(INTERSTITIAL)});
}

bool ApplovinAd::isRewardedVideoAvailable(const std::string&, const std::string&,
                                          const std::string&, const std::string&) {
    tracking::TrackingManager::trackCustomEvent("isRewardVideoAvailable-" + nameText());
    return rewardVideoAvailable;
}

void ApplovinAd::showRewardedVideo(RewardRequestId request) {
    pending_.begin(request);
    // The show spends the preloaded video, so none is offered until another load is reported.
    rewardVideoAvailable = false;
    extension_.call("showPreloadedAd", {Value(REWARDED)});
}

void ApplovinAd::onStatus(const std::string& code, const std::string& level) {
    if (code == "AD_LOADED")
        onLoad(level);
    else if (code == "AD_REWARD")
        onReward(level);
}

// Missing fields read as empty text, and an empty report counts as a failure. For example,
// "false|rewarded|204" gives type "rewarded" and code "204", which is logged as no fill.
void ApplovinAd::onLoad(const std::string& level) {
    const auto fields = splitText(level, '|');
    const bool success = !fields.empty() && fields[0] == "true";
    const std::string type = fields.size() > 1 ? fields[1] : "";
    if (success) {
        if (type == REWARDED)
            rewardVideoAvailable = true;
        return;
    }
    const std::string code = fields.size() > 2 ? fields[2] : "";
    QMGameWrapper::debug(code == std::to_string(NO_FILL) ? "AppLovin: no fill for " + type
                                                         : "AppLovin: load failed: " + code);
    // With no interstitial asked for, such as when the first preload fails, the failure ends here.
    if (!adRequested)
        return;
    // Cleared before the backup is asked for, so that a new showAd made during that call keeps its
    // own flag.
    adRequested = false;
    if (QMGameWrapper::interstitialAdManager)
        QMGameWrapper::interstitialAdManager->showBackupAd();
}

void ApplovinAd::onReward(const std::string& description) {
    // The match is exact: every other description fails the request.
    if (description == "ACCEPTED")
        pending_.succeed(*this);
    else
        pending_.fail(*this);
    // A declined or refused video leaves the network able to offer the next one.
    extension_.call("preloadAd", {Value(REWARDED)});
}

}  // namespace qmgamewrapper::adservices::rewarded
