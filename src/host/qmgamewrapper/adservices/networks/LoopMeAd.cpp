/*
 * Loads one interstitial at construction and shows it on request if the network then says it is
 * ready.
 */
#include "host/qmgamewrapper/adservices/networks/LoopMeAd.h"

#include <iterator>

#include "host/qmgamewrapper/ALSettings.h"

namespace qmgamewrapper::adservices::networks {

LoopMeAd::LoopMeAd() : InterstitialNetwork(NAME), sdk_("LoopMe", EXTENSION_ID, CONTEXT_TYPE) {
    sdk_.require();
    // Listens before the load, so that a result raised during that call is logged too.
    sdk_.logEvents({std::begin(EVENTS), std::end(EVENTS)});
    sdk_.start("createInstance", ALSettings::getSetting(SETTINGS_KEY).value_or(""));
    sdk_.start("load");
}

void LoopMeAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    if (!sdk_.ready("isReady") || !sdk_.show("show"))
        askForBackup();
}

}  // namespace qmgamewrapper::adservices::networks
