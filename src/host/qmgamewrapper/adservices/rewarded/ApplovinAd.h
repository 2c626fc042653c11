#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/rewarded/NetworkExtension.h"
#include "host/qmgamewrapper/adservices/rewarded/PendingReward.h"

namespace qmgamewrapper::adservices::rewarded {

/// The AppLovin network (setting `lov`; the SDK key comes from its sub-key `sdkKey`), for
/// interstitials and rewarded videos. One rewarded video is kept preloaded: loaded at start
/// and again after every outcome.
///
/// The extension reports "AD_LOADED" with "success|type|error code" (type "interstitial" or
/// "rewarded"; code 204 is no fill) and "AD_REWARD" with the reward's description.
class ApplovinAd : public AdNetworkBase {
public:
    static constexpr const char* NAME = "applovin";
    static constexpr const char* EXTENSION_ID = "com.kbz.applovin";
    static constexpr const char* INTERSTITIAL = "interstitial";
    static constexpr const char* REWARDED = "rewarded";
    static constexpr int NO_FILL = 204;

    ApplovinAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::rewarded::ApplovinAd";
    }

    void showAd(const std::string& location) override;
    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override;
    void showRewardedVideo(RewardRequestId request) override;

    bool rewardVideoAvailable = false;
    bool adRequested = false;

protected:
    void registerWithManagers() override;

private:
    void onStatus(const std::string& code, const std::string& level);
    void onLoad(const std::string& level);
    void onReward(const std::string& description);

    NetworkExtension extension_{EXTENSION_ID};
    PendingReward pending_;
};

}  // namespace qmgamewrapper::adservices::rewarded
