#pragma once

#include <memory>
#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// Fuse's interstitial for the game id of setting `fus`. Until Fuse reports its session
/// started, every request goes straight to the backup chain. A request then asks Fuse
/// whether it has an advert and shows it when it has; Fuse may refuse one request twice
/// (in the answer and in a status event), and the request still goes to the chain once.
class FuseBoxAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "fus";
    static constexpr const char* NAME = "fusebox";
    static constexpr const char* EXTENSION_ID = "com.kbz.fuse";
    static constexpr const char* SESSION_START_RECEIVED = "SessionStartReceived";
    /// The network's code for a refused availability check, spelt as it spells it.
    static constexpr const char* AD_NOT_AVAILABLE = "AdAvailabilityRequestAdNotAvialable";
    /// Codes that only write a debug line.
    static constexpr const char* LOGGED_CODES[] = {
        "AppConfigurationReceived",
        "DidCloseInterstitial",
        "AdAvailabilityRequestError",
        "AdAvailabilityRequestAdAvialable",
        "LOGGING",
    };

    /// Throws when the extension is missing or the session cannot be asked for.
    FuseBoxAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::FuseBoxAd";
    }

    void showAd(const std::string& location) override;

    bool isReady() const { return isReady_; }
    bool adRequested() const { return adRequested_; }

private:
    void onStatus(const platform::ext::StatusEvent& event);
    void onAvailability(bool available, int32_t errorCode);
    /// Fuse has no advert for the waiting request: the chain runs, once per request.
    void refused();

    NetworkSdk sdk_;
    bool isReady_ = false;
    bool adRequested_ = false;
    // Fuse's answers may come after this adapter is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qmgamewrapper::adservices::networks
