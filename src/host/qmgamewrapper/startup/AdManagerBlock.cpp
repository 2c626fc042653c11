#include "host/qmgamewrapper/startup/AdManagerBlock.h"

#include "host/qmgamewrapper/adservices/InterstitialAdManager.h"
#include "host/qmgamewrapper/startup/GuardedBlock.h"

namespace qmgamewrapper::startup {

namespace {

AdManagers createPublisherAdManagers() {
    throw MissingComponent("InterstitialAdManagerVendamix");
}

std::shared_ptr<adservices::IRewardAdManager> createRewardAdManager() {
    return nullptr;
}

AdManagers createOwnAdManagers() {
    auto interstitial = std::make_shared<adservices::InterstitialAdManager>();
    return {interstitial, createRewardAdManager()};
}

}  // namespace

AdManagers createAdManagers(bool publisherMode) {
    return publisherMode ? createPublisherAdManagers() : createOwnAdManagers();
}

}  // namespace qmgamewrapper::startup
