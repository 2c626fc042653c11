/*
 * Connects AdMob's extension to the interstitial managers. The constructor finds out whether AdMob
 * runs here, and registration depends on that answer; a request can fail at the call itself or
 * later through a status event, and both lead to the backup chain.
 */
#include "host/qmgamewrapper/adservices/networks/AdMobAd.h"

#include <string_view>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/adservices/rewarded/AdvertisingId.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper::adservices::networks {

// Compared as string_view so that the characters count and not the addresses of the two literals.
static_assert(std::string_view(AdMobAd::EXTENSION_ID) == rewarded::AdvertisingId::EXTENSION_ID,
              "the interstitials and the advertising id come from one AdMob extension");

AdMobAd::AdMobAd()
    : InterstitialNetwork(NAME),
      sdk_("AdMob", EXTENSION_ID),
      adUnitId_(ALSettings::getSetting(SETTINGS_KEY).value_or("")) {
    sdk_.require();
    supported_ = sdk_.supported();
    if (supported_)
        sdk_.start("init", adUnitId_);
    else
        sdk_.log("not supported on this device; no adverts from it");
    sdk_.onStatus([this](const auto& event) {
        if (event.code == FAILED_TO_RECEIVE_AD)
            onFailedToReceive(event.level);
    });
    sdk_.logEvents({RECEIVED_AD, SCREEN_PRESENTED, SCREEN_DISMISSED, LEAVE_APPLICATION});
}

// Must run after the constructor has set supported_, which is false until then and would keep the
// adapter out of the managers.
void AdMobAd::registerWithManagers() {
    // A network that does not run here could only ever fail its requests.
    if (supported_)
        InterstitialNetwork::registerWithManagers();
}

void AdMobAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    // True: the advert shows itself as soon as it has loaded.
    if (!sdk_.show("loadInterstitial", adUnitId_, true))
        askForBackup();
}

// Tracks two events, one for the total and one per error: with the name admob and the error "2"
// they are "adFailed-admob" and "adFailed-admob-2".
void AdMobAd::onFailedToReceive(const std::string& error) {
    sdk_.log(FAILED_TO_RECEIVE_AD);
    tracking::TrackingManager::trackCustomEvent("adFailed-" + nameText());
    tracking::TrackingManager::trackCustomEvent("adFailed-" + nameText() + "-" + error);
    askForBackup();
}

}  // namespace qmgamewrapper::adservices::networks
