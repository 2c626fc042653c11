#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/rewarded/AdvertisingId.h"
#include "host/qmgamewrapper/adservices/rewarded/NetworkExtension.h"
#include "host/qmgamewrapper/adservices/rewarded/PendingReward.h"

namespace qmgamewrapper::adservices::rewarded {

/// The Supersonic rewarded network (setting `ssa`, sub-key `applicationKey`). It starts its
/// rewarded videos once the advertising id has come; the network's events say whether a
/// video is ready, and a credit before the close is the reward.
class SupersonicAd : public AdNetworkBase {
public:
    static constexpr const char* NAME = "supersonic";
    static constexpr const char* EXTENSION_ID = "com.kbz.supersonic";

    SupersonicAd();
    std::string className() const override {
        return "qmgamewrapper::adservices::rewarded::SupersonicAd";
    }

    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {
        return rewardReady;
    }
    void showRewardedVideo(RewardRequestId request) override;

    std::string applicationKey;
    bool rewardReady = false;
    bool initialized = false;
    bool bCompleted = false;
    /// The system's advertising id has come; only the first answer counts.
    void onAdvertisingId(const std::optional<std::string>& id);

protected:
    void registerWithManagers() override;

private:
    void onStatus(const std::string& code, const std::string& message);

    NetworkExtension extension_{EXTENSION_ID};
    std::unique_ptr<AdvertisingId> advertisingId_;
    PendingReward pending_;
};

}  // namespace qmgamewrapper::adservices::rewarded
