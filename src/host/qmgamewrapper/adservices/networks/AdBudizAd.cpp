/*
 * Starts the AdBuddiz extension and passes show requests to it. A failed show reaches the backup
 * chain by two ways: at once when the call is refused, or later through the status event.
 */
#include "host/qmgamewrapper/adservices/networks/AdBudizAd.h"

#include "host/qmgamewrapper/ALSettings.h"

namespace qmgamewrapper::adservices::networks {

AdBudizAd::AdBudizAd() : InterstitialNetwork(NAME), sdk_("AdBuddiz", EXTENSION_ID) {
    sdk_.require();
    // Listening begins before the start calls, so events they raise are heard too.
    sdk_.onStatus([this](const auto& event) {
        if (event.code != DID_FAIL_TO_SHOW_AD)
            return;
        sdk_.log(DID_FAIL_TO_SHOW_AD);
        askForBackup();
    });
    sdk_.start("cacheAds");
    sdk_.start("setAndroidPublisherKey", publisherKey());
}

std::string AdBudizAd::publisherKey() {
    return ALSettings::packagePrefix + ALSettings::applicationId;
}

void AdBudizAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    if (!sdk_.show("showAd"))
        askForBackup();
}

}  // namespace qmgamewrapper::adservices::networks
