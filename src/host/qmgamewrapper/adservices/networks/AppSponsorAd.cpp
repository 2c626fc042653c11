/*
 * Loads an AppSponsor interstitial at construction and presents it on request.
 */
#include "host/qmgamewrapper/adservices/networks/AppSponsorAd.h"

#include <iterator>

#include "host/qmgamewrapper/ALSettings.h"

namespace qmgamewrapper::adservices::networks {

AppSponsorAd::AppSponsorAd()
    : InterstitialNetwork(NAME), sdk_("AppSponsor", EXTENSION_ID, CONTEXT_TYPE) {
    sdk_.require();
    // Hooked up before create and load, so that events from the loading are logged as well.
    sdk_.logEvents({std::begin(EVENTS), std::end(EVENTS)});
    sdk_.start("create", ALSettings::getSetting(SETTINGS_KEY).value_or(""));
    sdk_.start("load");
}

void AppSponsorAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    // An advert that is not ready is never presented; the backup is asked for directly.
    if (!sdk_.ready("isReady") || !sdk_.show("presentAd"))
        askForBackup();
}

}  // namespace qmgamewrapper::adservices::networks
