/*
 * Hands interstitial requests straight to the connector and turns its dismissed and failed events
 * into container messages for the game. The event handlers are called through the dispatcher that
 * the reward manager sets up, so this object and that manager work as a pair.
 */
#include "host/qmgamewrapper/adservices/vendamix/InterstitialAdManagerVendamix.h"

#include "host/appconnector/Vendamix.h"
#include "host/qmgamewrapper/GameNotice.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"

namespace qmgamewrapper::adservices::vendamix {

InterstitialAdManagerVendamix::InterstitialAdManagerVendamix()
    : vendamix_(appconnector::Vendamix::getInstance()) {
    QMGameWrapper::debug("InterstitialAdManagerVendamix:: constructor");
}

// The location and the forced flag are dropped, as the connector's call takes neither.
void InterstitialAdManagerVendamix::showAd(const std::string&, bool) {
    QMGameWrapper::debug("InterstitialAdManagerVendamix:: showAd");
    vendamix_.showInterstitialAd();
}

void InterstitialAdManagerVendamix::onInterstitialAdDismissed(platform::events::Event&) {
    QMGameWrapper::debug("InterstitialAdManagerVendamix:: onInterstitialAdDismissed");
    GameNotice::send(GameWrapper::CMD_INTERSTITIAL_DISMISSED);
}

void InterstitialAdManagerVendamix::onInterstitialAdFailed(platform::events::Event&) {
    QMGameWrapper::debug("InterstitialAdManagerVendamix:: onInterstitialAdFailed");
    GameNotice::send(GameWrapper::CMD_INTERSTITIAL_FAILED);
}

}  // namespace qmgamewrapper::adservices::vendamix
