/*
 * Shows Huale's interstitial and lends it the Back key while one of its screens is up. Status
 * events set screenShowing_, and the key handler reads it to choose between Huale's quit flow and
 * leaving the event alone. No start call is made here: the adapter needs only the installed
 * extension.
 */
#include "host/qmgamewrapper/adservices/networks/HualeAd.h"

#include <string_view>

#include "host/qmgamewrapper/controllers/AppController.h"
#include "platform/runtime/Application.h"

namespace qmgamewrapper::adservices::networks {

using platform::runtime::Application;
using platform::runtime::KeyboardEvent;

static_assert(std::string_view(HualeAd::EXTENSION_ID) ==
                  controllers::AppController::HUALE_EXTENSION_ID,
              "the adapter and the app controller talk to one Huale extension");

HualeAd::HualeAd() : InterstitialNetwork(NAME), sdk_("Huale", EXTENSION_ID) {
    sdk_.require();
    sdk_.onStatus([this](const auto& event) {
        if (event.code == SCREEN_SHOWN || event.code == SCREEN_CLOSED) {
            screenShowing_ = event.code == SCREEN_SHOWN;
            sdk_.log(event.code);
        }
    });
    keys_ += Application::instance().addEventListener(KeyboardEvent::KEY_DOWN, [this](auto& event) {
        onKeyDown(static_cast<KeyboardEvent&>(event));
    });
}

void HualeAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    if (!sdk_.show("showAd", INTERSTITIAL_MODE, LEVEL_PASSED_POSITION))
        askForBackup();
}

void HualeAd::onKeyDown(KeyboardEvent& event) {
    // Outside Huale's screens the key belongs to the game and the more-games page.
    if (event.keyCode != platform::runtime::keys::BACK || !screenShowing_)
        return;
    // Both calls are needed: the first cancels the default action of the Back key, the second
    // keeps later listeners from acting on the same press.
    event.preventDefault();
    event.stopImmediatePropagation();
    sdk_.log("Back key: quit flow");
    sdk_.call("onQuit");
}

}  // namespace qmgamewrapper::adservices::networks
