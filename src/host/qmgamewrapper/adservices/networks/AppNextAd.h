#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// AppNext's pop-up advert for the id of setting `apn`, never with the e-mail offer. A pop-up
/// the network refuses goes to the backup chain.
class AppNextAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "apn";
    static constexpr const char* NAME = "appnext";
    static constexpr const char* EXTENSION_ID = "com.kbz.appnext";

    /// Throws when the extension is missing or refuses to start.
    AppNextAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::AppNextAd";
    }

    void showAd(const std::string& location) override;

private:
    NetworkSdk sdk_;
};

}  // namespace qmgamewrapper::adservices::networks
