/*
 * Passes requests to Chartboost and matches its later status events to them through requested_,
 * which is true while a request waits for its outcome.
 */
#include "host/qmgamewrapper/adservices/networks/ChartBoostAd.h"

#include "host/qmgamewrapper/ALSettings.h"

namespace qmgamewrapper::adservices::networks {

ChartBoostAd::ChartBoostAd() : InterstitialNetwork(NAME), sdk_("Chartboost", EXTENSION_ID) {
    sdk_.require();
    sdk_.onStatus([this](const auto& event) { onStatus(event); });
    sdk_.start("init", ALSettings::getSetting(SETTINGS_KEY).value_or(""),
               ALSettings::getSetting(SIGNATURE_KEY).value_or(""));
}

void ChartBoostAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    // Set before the call, because an outcome may arrive while it still runs.
    requested_ = true;
    if (sdk_.show("showInterstitial"))
        return;
    // A refused request waits for nothing, so a later load failure must not ask for another
    // backup.
    requested_ = false;
    askForBackup();
}

void ChartBoostAd::onStatus(const platform::ext::StatusEvent& event) {
    if (event.code == DID_DISPLAY_INTERSTITIAL) {
        requested_ = false;
        sdk_.log("interstitial shown at " + event.level);
    } else if (event.code == DID_FAIL_TO_LOAD_INTERSTITIAL) {
        sdk_.log("interstitial failed to load");
        // A load failure with no request waiting has no advert to replace.
        if (!requested_)
            return;
        requested_ = false;
        askForBackup();
    }
}

}  // namespace qmgamewrapper::adservices::networks
