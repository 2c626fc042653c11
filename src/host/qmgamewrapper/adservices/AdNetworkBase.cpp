/*
 * Holds the shared part of the adapters: debug lines, plain defaults for what a network does not
 * support, and registration in the host's two manager slots.
 */
#include "host/qmgamewrapper/adservices/AdNetworkBase.h"

#include <stdexcept>

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"

namespace qmgamewrapper::adservices {

AdNetworkBase::AdNetworkBase(std::optional<std::string> name) : networkName(std::move(name)) {
    QMGameWrapper::debug("Created Ad Provider:" + nameText());
}

// Shows nothing itself; the base only writes the debug line.
void AdNetworkBase::showAd(const std::string& location) {
    QMGameWrapper::debug("Showing ad in location:" + location + " using provider:" + nameText());
}

bool AdNetworkBase::isRewardedVideoAvailable(const std::string&, const std::string&,
                                             const std::string&, const std::string&) {
    return false;
}

// Needs the host to have filled the slot already and the adapter to be owned by a shared pointer.
void AdNetworkBase::includeInInterstitialManager() {
    if (!QMGameWrapper::interstitialAdManager)
        throw std::runtime_error("no interstitial ad manager");
    QMGameWrapper::interstitialAdManager->includeAdProvider(self());
}

void AdNetworkBase::includeInRewardManager() {
    if (!QMGameWrapper::rewardAdManager)
        throw std::runtime_error("no rewarded ad manager");
    QMGameWrapper::rewardAdManager->includeAdProvider(self());
}

// shared_from_this throws std::bad_weak_ptr while no shared pointer owns the object, which is why
// create registers the adapter only after make_shared has returned.
std::shared_ptr<AdNetworkBase> AdNetworkBase::self() {
    return std::static_pointer_cast<AdNetworkBase>(shared_from_this());
}

}  // namespace qmgamewrapper::adservices
