#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/networks/InterstitialNetwork.h"
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"
#include "platform/events/ListenerHandle.h"

namespace platform::runtime {
class KeyboardEvent;
}

namespace qmgamewrapper::adservices::networks {

/// Huale's interstitial for a passed level. While one of Huale's own screens is up (its
/// advert, its more-games page, its quit flow) the device Back key is Huale's: the adapter
/// takes it before the app controller and the game and runs Huale's quit flow. At any other
/// time the key passes on untouched.
class HualeAd : public InterstitialNetwork {
public:
    static constexpr const char* SETTINGS_KEY = "hua";
    static constexpr const char* NAME = "huale";
    /// The same extension the app controller asks for Huale's more-games page.
    static constexpr const char* EXTENSION_ID = "com.huale.sdk";
    /// Huale's advert mode for an interstitial, and its position for a passed level.
    static constexpr int32_t INTERSTITIAL_MODE = 2;
    static constexpr int32_t LEVEL_PASSED_POSITION = 102;
    /// Huale reports each of its screens opening and closing.
    static constexpr const char* SCREEN_SHOWN = "SCREEN_SHOWN";
    static constexpr const char* SCREEN_CLOSED = "SCREEN_CLOSED";

    /// Throws when the extension is missing. Listens for the app's key presses from now on,
    /// at the default priority, so ahead of every handler added later.
    HualeAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::networks::HualeAd";
    }

    void showAd(const std::string& location) override;
    bool screenShowing() const { return screenShowing_; }

private:
    void onKeyDown(platform::runtime::KeyboardEvent& event);

    NetworkSdk sdk_;
    bool screenShowing_ = false;
    platform::events::ScopedListeners keys_;
};

}  // namespace qmgamewrapper::adservices::networks
