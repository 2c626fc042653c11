/*
 * Chooses the pair of ad managers for the build: publisher mode takes both from the Vendamix
 * classes, otherwise the host's own two are made. An exception from a constructor passes through
 * to the caller.
 */
#include "host/qmgamewrapper/startup/AdManagerBlock.h"

#include "host/qmgamewrapper/adservices/InterstitialAdManager.h"
#include "host/qmgamewrapper/adservices/vendamix/InterstitialAdManagerVendamix.h"
#include "host/qmgamewrapper/adservices/vendamix/RewardAdManagerVendamix.h"
#include "host/qmgamewrapper/adservices/rewarded/RewardAdManager.h"

namespace qmgamewrapper::startup {

namespace {

AdManagers createPublisherAdManagers() {
    // The interstitial manager first: the reward manager subscribes its handlers.
    auto interstitial = std::make_shared<adservices::vendamix::InterstitialAdManagerVendamix>();
    // The pair and the reward manager receive the same interstitial manager, so the handlers are
    // subscribed on the object the caller goes on to use.
    return {interstitial,
            std::make_shared<adservices::vendamix::RewardAdManagerVendamix>(interstitial)};
}

std::shared_ptr<adservices::IRewardAdManager> createRewardAdManager() {
    return std::make_shared<adservices::rewarded::RewardAdManager>();
}

// Unlike the publisher pair, these two managers are constructed without reference to each other.
AdManagers createOwnAdManagers() {
    auto interstitial = std::make_shared<adservices::InterstitialAdManager>();
    return {interstitial, createRewardAdManager()};
}

}  // namespace

AdManagers createAdManagers(bool publisherMode) {
    return publisherMode ? createPublisherAdManagers() : createOwnAdManagers();
}

}  // namespace qmgamewrapper::startup
