/*
 * Drives one ad network through its native extension. The constructor sends Init and reads the
 * application key; the first answer to the advertising-id request then starts rewarded videos,
 * attaches the status listener and joins the reward manager. From there the status codes keep
 * rewardReady up to date and settle the request that showRewardedVideo opened: a credit as
 * success, a close without a credit as failure.
 */
#include "host/qmgamewrapper/adservices/rewarded/SupersonicAd.h"

#include <charconv>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper::adservices::rewarded {

using platform::value::Value;
using tracking::TrackingManager;

namespace {

/// The ad-unit count of an init report; 0 when it is not a number.
int adUnits(const std::string& message) {
    // The 0 stands when from_chars finds no number or one too large for an int. Leading digits are
    // enough: "3 units" gives 3.
    int count = 0;
    std::from_chars(message.data(), message.data() + message.size(), count);
    return count;
}

}  // namespace

SupersonicAd::SupersonicAd() : AdNetworkBase(NAME) {
    supportsRewardedVideo = true;
    extension_.call("Init");
    applicationKey = ALSettings::getSubSetting("ssa", "applicationKey").value_or("");
}

// Only asks for the id. The reward manager does not know this adapter until onAdvertisingId runs.
void SupersonicAd::registerWithManagers() {
    advertisingId_ = AdvertisingId::askFor(*this);
}

void SupersonicAd::onAdvertisingId(const std::optional<std::string>& id) {
    if (initialized)
        return;
    initialized = true;
    extension_.call("initRewardedVideo", {Value(applicationKey), Value(AdvertisingId::userId(id))});
    extension_.onStatus(
        [this](const std::string& code, const std::string& level) { onStatus(code, level); });
    includeInRewardManager();
}

void SupersonicAd::onStatus(const std::string& code, const std::string& message) {
    if (code == "onRVInitSuccess") {
        rewardReady = adUnits(message) > 0;
        TrackingManager::trackCustomEvent(
            (rewardReady ? "onOffersAvailable-" : "onNoOffersAvailable-") + nameText());
    } else if (code == "onRVInitFail") {
        rewardReady = false;
        TrackingManager::trackCustomEvent("onError-" + nameText());
        TrackingManager::trackCustomEvent("errorDetails-" + message);
    } else if (code == "onRVNoMoreOffers") {
        rewardReady = false;
        TrackingManager::trackCustomEvent("onNoOffersAvailable-" + nameText());
    } else if (code == "onRVAdCredited") {
        TrackingManager::trackCustomEvent("rewardComplete-" + nameText());
        pending_.succeed(*this);
        bCompleted = true;
    } else if (code == "onRVDidClose") {
        // A credited video still closes afterwards, and that close only clears the flag; otherwise
        // a paid video would also be tracked as failed.
        if (bCompleted) {
            bCompleted = false;
            return;
        }
        TrackingManager::trackCustomEvent("rewardFail-" + nameText());
        pending_.fail(*this);
    }
}

void SupersonicAd::showRewardedVideo(RewardRequestId request) {
    // Opened before the readiness check, so that the failure below has a request to answer.
    pending_.begin(request);
    if (!rewardReady) {
        TrackingManager::trackCustomEvent("showAttemptFail-" + nameText());
        pending_.fail(*this);
        return;
    }
    TrackingManager::trackCustomEvent("showingRewardVideo-" + nameText());
    extension_.call("showRewardedVideo");
}

}  // namespace qmgamewrapper::adservices::rewarded
