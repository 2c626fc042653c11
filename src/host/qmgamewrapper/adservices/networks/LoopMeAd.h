#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// LoopMe's interstitial for the app key of setting `loo`. It loads one advert when made; a
/// request shows it when the network has it ready and otherwise goes to the backup chain.
class LoopMeAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "loo";
    static constexpr const char* NAME = "loopme";
    static constexpr const char* EXTENSION_ID = "com.kbz.loopme";
    static constexpr const char* CONTEXT_TYPE = "interstitial";
    /// The network's events; each only writes a debug line.
    static constexpr const char* EVENTS[] = {
        "onLoopMeInterstitialLoadSuccess", "onLoopMeInterstitialLoadFail",
        "onLoopMeInterstitialShow",        "onLoopMeInterstitialHide",
        "onLoopMeInterstitialLeaveApp",    "onLoopMeInterstitialClicked",
        "onLoopMeExitYesClicked",          "onLoopMeExitNoClicked",
        "onLoopMeInterstitialExpired",
    };

    /// Throws when the extension is missing or the interstitial cannot be made.
    LoopMeAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::LoopMeAd";
    }

    void showAd(const std::string& location) override;

private:
    NetworkSdk sdk_;
};

}  // namespace qmgamewrapper::adservices::networks
