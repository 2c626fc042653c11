#pragma once

#include <string>

#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/rewarded/NetworkExtension.h"
#include "host/qmgamewrapper/adservices/rewarded/PendingReward.h"

namespace qmgamewrapper::adservices::rewarded {

/// The AdColony rewarded network (setting `adc`: sub-keys `appID`, `rewardZone`). It asks the
/// network whether the reward zone has a video each time, and learns the outcome from the
/// network's "V4VCReward" status.
class AdColonyAd : public AdNetworkBase {
public:
    static constexpr const char* NAME = "adcolony";
    static constexpr const char* EXTENSION_ID = "com.kbz.adcolony";

    AdColonyAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::rewarded::AdColonyAd";
    }

    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override;
    void showRewardedVideo(RewardRequestId request) override;

    std::string appID;
    std::string rewardZone;

protected:
    void registerWithManagers() override { includeInRewardManager(); }

private:
    void onStatus(const std::string& code);

    NetworkExtension extension_{EXTENSION_ID};
    PendingReward pending_;
};

}  // namespace qmgamewrapper::adservices::rewarded
