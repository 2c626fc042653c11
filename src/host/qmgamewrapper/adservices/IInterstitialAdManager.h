#pragma once

#include <memory>
#include <string>

namespace qmgamewrapper::adservices {

class AdNetworkBase;

/// The host's one way to interstitial adverts. Requests are fire-and-forget: no operation
/// reports back or throws, and an adapter that cannot show asks for a backup network itself.
class IInterstitialAdManager {
public:
    virtual ~IInterstitialAdManager() = default;

    /// One interstitial for a named game location; `forced` passes the game services' veto.
    virtual void showAd(const std::string& location, bool forced = false) = 0;
    virtual void receiveGameState(const std::string& gameState) = 0;
    virtual void gameEnd() = 0;
    /// An adapter announces itself; nothing takes it out again.
    virtual void includeAdProvider(std::shared_ptr<AdNetworkBase> adapter) = 0;
    /// The adapter last asked to show could not: try another network.
    virtual void showBackupAd() = 0;
};

}  // namespace qmgamewrapper::adservices
