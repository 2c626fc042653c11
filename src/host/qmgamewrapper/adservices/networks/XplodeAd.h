#pragma once

#include <memory>
#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// Xplode's promotions, started with the sub-settings `appHandle` and `appSecret` of setting
/// `xpl`. An interstitial is always the promotion "intersitial"; one the network refuses
/// goes to the backup chain. It also offers the promotion "moregames".
class XplodeAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "xpl";
    static constexpr const char* NAME = "xplode";
    static constexpr const char* EXTENSION_ID = "com.kbz.xplode";
    /// The network's names of its two promotions, spelt as it spells them.
    static constexpr const char* INTERSTITIAL_PROMOTION = "intersitial";
    static constexpr const char* MORE_GAMES_PROMOTION = "moregames";

    /// Throws when the extension is missing or refuses to start.
    XplodeAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::XplodeAd";
    }

    void showAd(const std::string& location) override;
    bool isSupportsMoreGames() override { return true; }
    void showMoreGames() override;

private:
    NetworkSdk sdk_;
    // The start's completion may come after this adapter is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qmgamewrapper::adservices::networks
