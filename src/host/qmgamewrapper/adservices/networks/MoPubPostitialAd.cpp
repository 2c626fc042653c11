/*
 * Opens the postitial extension and takes its instance, throwing if either step fails.
 */
#include "host/qmgamewrapper/adservices/networks/MoPubPostitialAd.h"

namespace qmgamewrapper::adservices::networks {

MoPubPostitialAd::MoPubPostitialAd() : sdk_("MoPub postitial", EXTENSION_ID) {
    sdk_.require();
    sdk_.start("getInstance");
}

}  // namespace qmgamewrapper::adservices::networks
