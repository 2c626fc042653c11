/*
 * Starts mobileCore with the build's developer hash and serves both interstitial requests and game
 * states from it. A show call that is refused goes to the backup chain at once; a failure reported
 * later goes there from the status listener. Game states drive the sticky widget and do not touch
 * the chain.
 */
#include "host/qmgamewrapper/adservices/networks/MobileCoreAd.h"

#include <stdexcept>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"

namespace qmgamewrapper::adservices::networks {

namespace {

/// mobileCore's debug logging may write its start, hash included: only with the host's own
/// debug log switched on.
int32_t logLevel() {
    const auto* host = QMGameWrapper::instance;
    const bool debugOn = host && (host->debugPanelOn() || host->nativeLogOn());
    return debugOn ? MobileCoreAd::LOG_DEBUG : MobileCoreAd::LOG_PRODUCTION;
}

}  // namespace

MobileCoreAd::MobileCoreAd() : InterstitialNetwork(NAME), sdk_("mobileCore", EXTENSION_ID) {
    sdk_.require();
    const auto hash = ALSettings::getSetting(HASH_KEY);
    // Checked here because createIfKeyed() looks at another key, `mco`, and accepts it empty.
    if (!hash || hash->empty())
        throw std::runtime_error("mobileCore: the build has no developer hash");
    sdk_.start("init", *hash, logLevel(), ALL_UNITS);
    sdk_.onStatus([this](const auto& event) {
        // The error name is matched against the event's level, not its code.
        if (event.level != OFFERWALL_SHOW_ERROR)
            return;
        sdk_.log(OFFERWALL_SHOW_ERROR);
        askForBackup();
    });
}

void MobileCoreAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    if (!sdk_.show("showOfferwall"))
        askForBackup();
}

void MobileCoreAd::receiveGameState(const std::string& gameState) {
    if (gameState == GAME_END) {
        sdk_.call("showStickee");
        return;
    }
    // Every state but game_end comes here, so the hide goes out only when the widget is up.
    if (sdk_.call("isStickeeShowing").value.asBool())
        sdk_.call("hideStickee");
}

}  // namespace qmgamewrapper::adservices::networks
