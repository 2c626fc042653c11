#pragma once

#include <cstdint>
#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// mobileCore's offer wall as the interstitial, and its sticky widget while the game shows
/// its end. The app is known to mobileCore by the developer hash of the build (setting
/// `mch`), a secret that goes to mobileCore's start and nowhere else. An offer wall that
/// mobileCore reports it could not show goes to the backup chain.
class MobileCoreAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "mco";
    static constexpr const char* HASH_KEY = "mch";
    static constexpr const char* NAME = "mobilecore";
    static constexpr const char* EXTENSION_ID = "com.kbz.mobilecore";
    static constexpr const char* OFFERWALL_SHOW_ERROR = "OFFERWALL_SHOW_ERROR";
    /// mobileCore's log levels: its own debug logging, and none.
    static constexpr int32_t LOG_DEBUG = 0;
    static constexpr int32_t LOG_PRODUCTION = 1;
    /// Every advert unit of mobileCore.
    static constexpr int32_t ALL_UNITS = 10;
    static constexpr const char* GAME_END = "game_end";

    /// Throws when the extension is missing, the build has no developer hash, or mobileCore
    /// refuses to start.
    MobileCoreAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::MobileCoreAd";
    }

    void showAd(const std::string& location) override;
    /// The sticky widget shows at the game's end and goes at the next state.
    void receiveGameState(const std::string& gameState) override;

private:
    NetworkSdk sdk_;
};

}  // namespace qmgamewrapper::adservices::networks
