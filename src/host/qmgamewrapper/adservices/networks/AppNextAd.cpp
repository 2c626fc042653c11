/*
 * Starts AppNext with its id, turns the e-mail offer off and shows a pop-up per request, asking
 * for a backup when the show call returns false.
 */
#include "host/qmgamewrapper/adservices/networks/AppNextAd.h"

#include "host/qmgamewrapper/ALSettings.h"

namespace qmgamewrapper::adservices::networks {

AppNextAd::AppNextAd() : InterstitialNetwork(NAME), sdk_("AppNext", EXTENSION_ID) {
    sdk_.require();
    sdk_.start("init", ALSettings::getSetting(SETTINGS_KEY).value_or(""));
    sdk_.start("setShouldOfferEmail", false);
}

void AppNextAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    if (!sdk_.show("showPopup"))
        askForBackup();
}

}  // namespace qmgamewrapper::adservices::networks
