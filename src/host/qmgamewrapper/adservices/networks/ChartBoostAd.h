#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// Chartboost's interstitial, started with the app id of setting `cbi` and the app signature
/// of setting `cbs`. A request asks Chartboost to show an interstitial; one that Chartboost
/// refuses or fails to load goes to the backup chain.
class ChartBoostAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "cbi";
    static constexpr const char* SIGNATURE_KEY = "cbs";
    static constexpr const char* NAME = "chartboost";
    static constexpr const char* EXTENSION_ID = "com.kbz.chartboost";
    /// Chartboost's outcomes of an interstitial; the level names Chartboost's own location.
    static constexpr const char* DID_DISPLAY_INTERSTITIAL = "didDisplayInterstitial";
    static constexpr const char* DID_FAIL_TO_LOAD_INTERSTITIAL = "didFailToLoadInterstitial";

    /// Throws when the extension is missing or refuses to start.
    ChartBoostAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::ChartBoostAd";
    }

    void showAd(const std::string& location) override;

private:
    void onStatus(const platform::ext::StatusEvent& event);

    NetworkSdk sdk_;
    // An outcome counts only for a request that has had none yet.
    bool requested_ = false;
};

}  // namespace qmgamewrapper::adservices::networks
