#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// AdMob's interstitial. Every request loads a fresh advert that shows itself once loaded;
/// a failure to receive one is tracked and handed to the backup chain. On a device where
/// AdMob does not run the adapter serves no manager. The same extension gives the rewarded
/// networks the advertising id.
class AdMobAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "adm";
    static constexpr const char* NAME = "admob";
    static constexpr const char* EXTENSION_ID = "com.kbz.admob";
    static constexpr const char* FAILED_TO_RECEIVE_AD = "FAILED_TO_RECEIVE_AD";
    static constexpr const char* RECEIVED_AD = "RECEIVED_AD";
    static constexpr const char* SCREEN_PRESENTED = "SCREEN_PRESENTED";
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* LEAVE_APPLICATION = "LEAVE_APPLICATION";

    /// Starts AdMob with the ad unit id of setting `adm` where AdMob runs. Throws when the
    /// extension is missing or refuses to start.
    AdMobAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::AdMobAd";
    }

    void showAd(const std::string& location) override;
    /// Whether AdMob runs on this device.
    bool supported() const { return supported_; }

protected:
    void registerWithManagers() override;

private:
    void onFailedToReceive(const std::string& error);

    NetworkSdk sdk_;
    std::string adUnitId_;
    bool supported_ = false;
};

}  // namespace qmgamewrapper::adservices::networks
