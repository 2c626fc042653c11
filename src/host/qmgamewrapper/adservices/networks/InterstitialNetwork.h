#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/qmgamewrapper/adservices/AdNetworkBase.h"

namespace qmgamewrapper::adservices::networks {

/// The base of the adapters that serve the interstitial manager only. Such an adapter
/// tells nobody of an advert shown; one it could not show it hands to the manager's backup
/// chain, at once or when its network reports the failure.
class InterstitialNetwork : public AdNetworkBase {
public:
    explicit InterstitialNetwork(std::optional<std::string> name)
        : AdNetworkBase(std::move(name)) {}

protected:
    /// Registers with the interstitial manager.
    void registerWithManagers() override;
    /// The advert was not shown: the manager tries another network.
    static void askForBackup();
};

}  // namespace qmgamewrapper::adservices::networks
