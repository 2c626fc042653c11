#pragma once

#include <memory>
#include <string>

#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "platform/events/Event.h"

namespace appconnector {
class Vendamix;
}

namespace qmgamewrapper::adservices::vendamix {

/// The interstitial manager of publisher-connector builds: every request goes to the
/// publisher's connector as it is, without the host's gates, and the connector's outcome
/// reaches the game as a container message. Network adapters that register are ignored.
class InterstitialAdManagerVendamix : public IInterstitialAdManager {
public:
    InterstitialAdManagerVendamix();

    void showAd(const std::string& location, bool forced = false) override;
    void receiveGameState(const std::string&) override {}
    void gameEnd() override {}
    void includeAdProvider(std::shared_ptr<AdNetworkBase>) override {}
    void showBackupAd() override {}

    // The connector's interstitial events, subscribed by the reward manager.
    void onInterstitialAdsAvailable(platform::events::Event&) {}
    void onInterstitialAdDismissed(platform::events::Event& event);
    void onInterstitialAdFailed(platform::events::Event& event);

private:
    appconnector::Vendamix& vendamix_;
};

}  // namespace qmgamewrapper::adservices::vendamix
