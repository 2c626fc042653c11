/*
 * Turns one interstitial request into two calls to Fuse, an availability check and then the show,
 * with one flag, adRequested_, saying whether the request is still undecided. showAd() raises the
 * flag; a good answer in onAvailability() lowers it and shows, while refused() lowers it and runs
 * the backup chain. Before the session-start event no request gets as far as the check.
 */
#include "host/qmgamewrapper/adservices/networks/FuseBoxAd.h"

#include <algorithm>
#include <iterator>

#include "host/qmgamewrapper/ALSettings.h"

namespace qmgamewrapper::adservices::networks {

using platform::value::List;
using platform::value::Value;

FuseBoxAd::FuseBoxAd() : InterstitialNetwork(NAME), sdk_("Fuse", EXTENSION_ID) {
    sdk_.require();
    // Must come before startSession: if the session is reported started inside that call, a later
    // listener would miss it and isReady_ would stay false.
    sdk_.onStatus([this](const auto& event) { onStatus(event); });
    sdk_.start("startSession", ALSettings::getSetting(SETTINGS_KEY).value_or(""));
}

void FuseBoxAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    if (!isReady_) {
        sdk_.log("the session has not started yet");
        askForBackup();
        return;
    }
    // Raised before the call, since the answer may arrive while checkAdAvailable is still running.
    adRequested_ = true;
    std::weak_ptr<int> alive = alive_;
    platform::value::Function answer = [this, alive](const List& args) {
        if (!alive.expired())
            onAvailability(!args.empty() && args[0].asBool(),
                           args.size() > 1 ? args[1].asInt(-1) : -1);
        return Value();
    };
    if (!sdk_.call("checkAdAvailable", answer).ok())
        refused();
}

void FuseBoxAd::onAvailability(bool available, int32_t errorCode) {
    if (!adRequested_) {
        sdk_.log("an availability answer with no request waiting");
        return;
    }
    // The error code must be present and 0: an answer of [true, 0] shows, while [true] alone gives
    // the code -1 and is refused.
    if (!available || errorCode != 0) {
        refused();
        return;
    }
    // The request has its answer: a refusal reported after it belongs to no request.
    adRequested_ = false;
    std::weak_ptr<int> alive = alive_;
    platform::value::Function shown = [this, alive](const List&) {
        if (!alive.expired())
            sdk_.log("advert shown");
        return Value();
    };
    if (!sdk_.show("showAd", shown))
        askForBackup();
}

void FuseBoxAd::refused() {
    // A second refusal of the same request ends here, so the chain does not run twice for it.
    if (!adRequested_)
        return;
    adRequested_ = false;
    sdk_.log("no advert available");
    askForBackup();
}

void FuseBoxAd::onStatus(const platform::ext::StatusEvent& event) {
    if (event.code == SESSION_START_RECEIVED) {
        isReady_ = true;
        sdk_.log(event.code);
    } else if (event.code == AD_NOT_AVAILABLE) {
        refused();
    } else if (std::find(std::begin(LOGGED_CODES), std::end(LOGGED_CODES), event.code) !=
               std::end(LOGGED_CODES)) {
        // Only the code: the network's own texts (LOGGING's level) may repeat its game id.
        sdk_.log(event.code);
    }
}

}  // namespace qmgamewrapper::adservices::networks
