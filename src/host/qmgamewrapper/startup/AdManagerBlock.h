#pragma once

#include <memory>

#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"

namespace qmgamewrapper::startup {

/// The build's two ad managers.
struct AdManagers {
    std::shared_ptr<adservices::IInterstitialAdManager> interstitial;
    /// None while the build has no rewarded-video manager: the game then hears that no video
    /// is available.
    std::shared_ptr<adservices::IRewardAdManager> reward;
};

/// The publisher connector's pair in publisher mode, else the host's own managers. Throws
/// when a manager cannot be made.
AdManagers createAdManagers(bool publisherMode);

}  // namespace qmgamewrapper::startup
