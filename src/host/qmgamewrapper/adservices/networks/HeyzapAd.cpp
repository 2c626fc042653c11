/*
 * Starts Heyzap and sends a request to the backup chain at either of two points: at once when the
 * show call is refused, or later when a status event reports the failure.
 */
#include "host/qmgamewrapper/adservices/networks/HeyzapAd.h"

#include "host/qmgamewrapper/ALSettings.h"

namespace qmgamewrapper::adservices::networks {

HeyzapAd::HeyzapAd() : InterstitialNetwork(NAME), sdk_("Heyzap", EXTENSION_ID) {
    sdk_.require();
    sdk_.start("start", ALSettings::getSetting(SETTINGS_KEY).value_or(""));
    sdk_.onStatus([this](const auto& event) {
        if (event.code != FAILED)
            return;
        sdk_.log(FAILED);
        askForBackup();
    });
    sdk_.logEvents({FETCH_FAILED});
}

void HeyzapAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    if (!sdk_.show("show"))
        askForBackup();
}

}  // namespace qmgamewrapper::adservices::networks
