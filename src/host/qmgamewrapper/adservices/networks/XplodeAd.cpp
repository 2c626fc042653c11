/*
 * Drives one ad extension through sdk_: construction starts it with two sub-settings, and
 * afterwards interstitials and the more-games screen go out through the same call, told apart by
 * the promotion name.
 */
#include "host/qmgamewrapper/adservices/networks/XplodeAd.h"

#include "host/qmgamewrapper/ALSettings.h"

namespace qmgamewrapper::adservices::networks {

using platform::value::List;
using platform::value::Value;

XplodeAd::XplodeAd() : InterstitialNetwork(NAME), sdk_("Xplode", EXTENSION_ID) {
    sdk_.require();
    // The weak pointer expires together with alive_, so a late completion skips the log call
    // instead of reaching into a destroyed adapter.
    std::weak_ptr<int> alive = alive_;
    platform::value::Function completion = [this, alive](const List&) {
        if (!alive.expired())
            sdk_.log("initialized");
        return Value();
    };
    sdk_.start("initialize", ALSettings::getSubSetting(SETTINGS_KEY, "appHandle").value_or(""),
               ALSettings::getSubSetting(SETTINGS_KEY, "appSecret").value_or(""), completion);
}

void XplodeAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    if (!sdk_.show("presentPromotion", INTERSTITIAL_PROMOTION))
        askForBackup();
}

void XplodeAd::showMoreGames() {
    sdk_.show("presentPromotion", MORE_GAMES_PROMOTION);
}

}  // namespace qmgamewrapper::adservices::networks
