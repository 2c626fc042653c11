/*
 * Serves interstitials and rewarded videos from one native extension. Both kinds end in the same
 * AD_VIEWED report, so showingRewardedVideo records which kind was started, and only a rewarded
 * one settles the pending request. The report's watched and total seconds then decide between
 * success and failure.
 */
#include "host/qmgamewrapper/adservices/rewarded/VungleAd.h"

#include <charconv>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"

namespace qmgamewrapper::adservices::rewarded {

using platform::value::Value;

namespace {

/// A number of a report's field; 0 when it is not one.
double number(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflowing text such as "1e999" sets the error and gives 0. from_chars also accepts "nan",
    // which the comparison of value with itself rejects.
    return error == std::errc() && value == value ? value : 0;
}

}  // namespace

VungleAd::VungleAd() : AdNetworkBase(NAME) {
    supportsRewardedVideo = true;
    if (extension_.isSupported()) {
        extension_.call(
            "create",
            {Value(platform::value::List{Value(ALSettings::getSetting("vun").value_or(""))})});
        extension_.call("setIncentivizedBackButtonEnabled", {Value(true)});
    }
    extension_.onStatus(
        [this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

void VungleAd::registerWithManagers() {
    includeInInterstitialManager();
    includeInRewardManager();
}

bool VungleAd::earned(double watched, double length) {
    if (length <= 0)
        return watched > 0;
    // The share must be exceeded: 27 of 30 seconds is exactly 0.9 and earns nothing, 28 of 30 is
    // about 0.93 and pays.
    return watched / length > WATCHED_SHARE;
}

void VungleAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    // Cleared so that the viewing report of this interstitial cannot settle a reward request.
    showingRewardedVideo = false;
    if (!extension_.ask("isAdAvailable")) {
        if (QMGameWrapper::interstitialAdManager)
            QMGameWrapper::interstitialAdManager->showBackupAd();
        return;
    }
    extension_.call("displayAd");
}

bool VungleAd::isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                        const std::string&) {
    return extension_.ask("isAdAvailable");
}

void VungleAd::showRewardedVideo(RewardRequestId request) {
    pending_.begin(request);
    showingRewardedVideo = true;
    if (!extension_.ask("isAdAvailable")) {
        showingRewardedVideo = false;
        pending_.fail(*this);
        return;
    }
    extension_.call("displayIncentivizedAd", {Value(""), Value(true)});
}

void VungleAd::onStatus(const std::string& code, const std::string& level) {
    if (code != "AD_VIEWED") {
        QMGameWrapper::debug("Vungle: " + code);
        return;
    }
    if (!showingRewardedVideo)
        return;
    showingRewardedVideo = false;
    // The report reads "watched|length", both in seconds.
    const size_t bar = level.find('|');
    // Without a bar, substr takes the whole text and the length becomes 0, so "28" pays as a video
    // of no length. "28|30" gives 28 and 30.
    const double watched = number(level.substr(0, bar));
    const double length = bar == std::string::npos ? 0 : number(level.substr(bar + 1));
    if (earned(watched, length))
        pending_.succeed(*this);
    else
        pending_.fail(*this);
}

}  // namespace qmgamewrapper::adservices::rewarded
