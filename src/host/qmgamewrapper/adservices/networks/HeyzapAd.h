#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// Heyzap's interstitial, started with the publisher key of setting `zap`. A show that Heyzap
/// reports failed goes to the backup chain; a failed fetch only writes a debug line.
class HeyzapAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "zap";
    static constexpr const char* NAME = "heyzap";
    static constexpr const char* EXTENSION_ID = "com.kbz.heyzap";
    static constexpr const char* FAILED = "failed";
    static constexpr const char* FETCH_FAILED = "fetch_failed";

    /// Throws when the extension is missing or refuses to start.
    HeyzapAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::HeyzapAd";
    }

    void showAd(const std::string& location) override;

private:
    NetworkSdk sdk_;
};

}  // namespace qmgamewrapper::adservices::networks
