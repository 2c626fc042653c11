#pragma once

#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

namespace qmgamewrapper::adservices::networks {

/// Starts MoPub's postitial library, which shows its adverts by itself. It is no ad network
/// of the managers: it registers nowhere and is never asked for an advert.
class MoPubPostitialAd {
public:
    static constexpr const char* SETTINGS_KEY = "pmp";
    static constexpr const char* EXTENSION_ID = "com.kbz.mopubpostitial";

    /// Takes the library's single instance, which starts it. Throws when the extension is
    /// missing or the library does not start.
    MoPubPostitialAd();

private:
    NetworkSdk sdk_;
};

}  // namespace qmgamewrapper::adservices::networks
