#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// AppSponsor's interstitial for the zone of setting `aps`. It loads one advert when made;
/// a request shows it when the network has it ready and otherwise goes to the backup chain.
class AppSponsorAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "aps";
    static constexpr const char* NAME = "appsponsor";
    static constexpr const char* EXTENSION_ID = "com.kbz.appsponsor";
    static constexpr const char* CONTEXT_TYPE = "interstitial";
    /// The network's events; each only writes a debug line.
    static constexpr const char* EVENTS[] = {
        "AppSponsorEvent.AD_CACHED",        "AppSponsorEvent.AD_WILLAPPEAR",
        "AppSponsorEvent.AD_WILLDISAPPEAR", "AppSponsorEvent.LOAD_FAILED",
        "AppSponsorEvent.AD_REWARD_END",
    };

    /// Throws when the extension is missing or the interstitial cannot be made.
    AppSponsorAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::AppSponsorAd";
    }

    void showAd(const std::string& location) override;

private:
    NetworkSdk sdk_;
};

}  // namespace qmgamewrapper::adservices::networks
