#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// GameHouse's interstitial for the app id of setting `gho`. Where GameHouse runs it keeps
/// requesting adverts from the start, and a request shows one when GameHouse answers
/// "Presented"; any other answer goes to the backup chain. Where it does not run, the
/// adapter starts nothing and serves no manager.
class GameHouseAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "gho";
    static constexpr const char* NAME = "gamehouse";
    static constexpr const char* EXTENSION_ID = "com.kbz.gamehouse";
    static constexpr const char* PRESENTED = "Presented";
    /// GameHouse's name of the advert kind shown.
    static constexpr const char* AD_KIND = "interstitial";
    /// The network's events; each only writes a debug line.
    static constexpr const char* EVENTS[] = {
        "AD_RECEIVED", "AD_FAILED", "AD_OPENED", "AD_CLOSED", "LEAVE_APPLICATION",
    };

    /// Throws when the extension is missing or refuses to start.
    GameHouseAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::GameHouseAd";
    }

    void showAd(const std::string& location) override;
    /// Whether GameHouse runs on this device.
    bool supported() const { return supported_; }

protected:
    void registerWithManagers() override;

private:
    NetworkSdk sdk_;
    bool supported_ = false;
};

}  // namespace qmgamewrapper::adservices::networks
