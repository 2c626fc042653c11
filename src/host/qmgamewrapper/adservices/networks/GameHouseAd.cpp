/*
 * Starts GameHouse only where it says it runs, settles supported_ before registration reads it,
 * and counts a request as served only on one exact answer.
 */
#include "host/qmgamewrapper/adservices/networks/GameHouseAd.h"

#include <iterator>

#include "host/qmgamewrapper/ALSettings.h"

namespace qmgamewrapper::adservices::networks {

GameHouseAd::GameHouseAd() : InterstitialNetwork(NAME), sdk_("GameHouse", EXTENSION_ID) {
    sdk_.require();
    supported_ = sdk_.supported();
    if (!supported_) {
        sdk_.log("not supported on this device; no adverts from it");
        return;
    }
    sdk_.start("create", ALSettings::getSetting(SETTINGS_KEY).value_or(""));
    sdk_.logEvents({std::begin(EVENTS), std::end(EVENTS)});
    sdk_.start("beginRequestingInterstitialAds");
}

void GameHouseAd::registerWithManagers() {
    if (supported_)
        InterstitialNetwork::registerWithManagers();
}

void GameHouseAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    const auto result = sdk_.call("presentInterstitialAd", AD_KIND);
    // Uses call() and compares the text, because show() would count a reply such as "NotPresented"
    // as taken: it is neither an error nor false.
    if (result.ok() && result.value == platform::value::Value(PRESENTED))
        return;
    sdk_.log("not presented: " + (result.ok() ? result.value.asText("none") : "error"));
    askForBackup();
}

}  // namespace qmgamewrapper::adservices::networks
