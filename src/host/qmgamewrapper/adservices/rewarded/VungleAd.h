#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/rewarded/NetworkExtension.h"
#include "host/qmgamewrapper/adservices/rewarded/PendingReward.h"

namespace qmgamewrapper::adservices::rewarded {

/// The Vungle network (setting `vun`: the app id), for interstitials and rewarded videos. A
/// rewarded video pays when more than nine tenths of it were watched.
class VungleAd : public AdNetworkBase {
public:
    static constexpr const char* NAME = "vungle";
    static constexpr const char* EXTENSION_ID = "com.kbz.vungle";
    static constexpr double WATCHED_SHARE = 0.9;

    VungleAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::rewarded::VungleAd";
    }

    void showAd(const std::string& location) override;
    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override;
    void showRewardedVideo(RewardRequestId request) override;

    /// Whether seconds watched of a video of that length earn the reward. A video of no length
    /// pays when any of it was watched.
    static bool earned(double watched, double length);

    bool showingRewardedVideo = false;

protected:
    void registerWithManagers() override;

private:
    void onStatus(const std::string& code, const std::string& level);

    NetworkExtension extension_{EXTENSION_ID};
    PendingReward pending_;
};

}  // namespace qmgamewrapper::adservices::rewarded
