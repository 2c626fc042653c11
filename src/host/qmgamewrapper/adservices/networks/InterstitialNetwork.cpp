#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"

namespace qmgamewrapper::adservices::networks {

void InterstitialNetwork::registerWithManagers() {
    includeInInterstitialManager();
}

void InterstitialNetwork::askForBackup() {
    // Held for the call, in case the slot is emptied while the chain runs.
    if (auto manager = QMGameWrapper::interstitialAdManager)
        manager->showBackupAd();
}

}  // namespace qmgamewrapper::adservices::networks
