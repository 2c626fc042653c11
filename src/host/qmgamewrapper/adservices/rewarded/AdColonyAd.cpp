/*
 * Offers rewarded videos from one configured zone through a native extension. A show opens a
 * pending reward, which is settled at once as a failure when the zone has no video, or later by
 * the status text that the extension sends back.
 */
#include "host/qmgamewrapper/adservices/rewarded/AdColonyAd.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"

namespace qmgamewrapper::adservices::rewarded {

using platform::value::Value;

AdColonyAd::AdColonyAd() : AdNetworkBase(NAME) {
    supportsRewardedVideo = true;
    appID = ALSettings::getSubSetting("adc", "appID").value_or("");
    rewardZone = ALSettings::getSubSetting("adc", "rewardZone").value_or("");
    if (!extension_.isSupported())
        return;
    // Listening starts before configure, so a status sent during that call is heard.
    extension_.onStatus([this](const std::string& code, const std::string&) { onStatus(code); });
    extension_.call("configure", {Value("1.0"), Value(appID), Value(rewardZone)});
}

bool AdColonyAd::isRewardedVideoAvailable(const std::string&, const std::string&,
                                          const std::string&, const std::string&) {
    return extension_.ask("isV4VCAvailable", {Value(rewardZone)});
}

void AdColonyAd::showRewardedVideo(RewardRequestId request) {
    pending_.begin(request);
    if (!extension_.ask("isV4VCAvailable", {Value(rewardZone)})) {
        pending_.fail(*this);
        return;
    }
    extension_.call("showV4VC", {Value(false), Value(rewardZone)});
}

void AdColonyAd::onStatus(const std::string& code) {
    if (code.find("V4VCReward") == std::string::npos) {
        QMGameWrapper::debug("AdColony status: " + code);
        return;
    }
    // The second field decides the outcome. For "V4VCReward|true|5" the first bar is at 10 and the
    // next at 15, so substr(11, 4) gives "true". Without a second bar the count is huge and substr
    // stops at the end of the text.
    const size_t bar = code.find('|');
    const std::string second =
        bar == std::string::npos ? "" : code.substr(bar + 1, code.find('|', bar + 1) - bar - 1);
    if (bar != std::string::npos && second == "true")
        pending_.succeed(*this);
    else
        pending_.fail(*this);
}

}  // namespace qmgamewrapper::adservices::rewarded
