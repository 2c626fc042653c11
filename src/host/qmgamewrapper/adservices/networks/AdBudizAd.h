#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// AdBuddiz's interstitial. The network caches adverts from the start; its publisher key is
/// the app's store package name. A show it reports failed goes to the backup chain.
class AdBudizAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "adb";
    static constexpr const char* NAME = "adbudiz";
    static constexpr const char* EXTENSION_ID = "com.kbz.adbuddiz";
    static constexpr const char* DID_FAIL_TO_SHOW_AD = "didFailToShowAd";

    /// Throws when the extension is missing or refuses to start.
    AdBudizAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::AdBudizAd";
    }

    void showAd(const std::string& location) override;
    /// The publisher key: the store package prefix and the application id.
    static std::string publisherKey();

private:
    NetworkSdk sdk_;
};

}  // namespace qmgamewrapper::adservices::networks
