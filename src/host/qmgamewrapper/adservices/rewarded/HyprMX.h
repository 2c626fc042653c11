#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/hyprmxbridge/HyprMXExtension.h"
#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/rewarded/AdvertisingId.h"
#include "host/qmgamewrapper/adservices/rewarded/PendingReward.h"
#include "platform/events/ListenerHandle.h"
#include "platform/runtime/Timer.h"

namespace qmgamewrapper::adservices::rewarded {

/// The HyprMX rewarded network (setting `hyp`: sub-keys `distributorId`, `propertyId`). It
/// starts once the system advertising id has come, then looks for an offer: again after
/// 600 s while one is ready, after 120 s while none is, and after every video.
class HyprMX : public AdNetworkBase {
public:
    static constexpr const char* NAME = "hyprmx";
    static constexpr double RETRY_MS = 120000;
    static constexpr double LONG_RETRY_MS = 600000;

    /// Throws std::runtime_error without the HyprMX extension.
    HyprMX();
    std::string className() const override { return "qmgamewrapper::adservices::rewarded::HyprMX"; }

    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {
        return rewardReady;
    }
    void showRewardedVideo(RewardRequestId request) override;
    void pause() override;
    void resume() override;

    std::string distributorId;
    std::string propertyId;
    bool rewardReady = false;
    bool initialized = false;
    /// The system's advertising id has come; only the first answer counts.
    void onAdvertisingId(const std::optional<std::string>& id);

protected:
    /// Asks for the advertising id; the adapter registers once it has come.
    void registerWithManagers() override;

private:
    void check();
    void onReadiness(const std::string& type);
    void onTimer();
    void onOutcome(const std::string& type);

    std::unique_ptr<hyprmxbridge::HyprMXExtension> extension_;
    std::unique_ptr<AdvertisingId> advertisingId_;
    std::unique_ptr<platform::runtime::Timer> retry_;
    std::unique_ptr<platform::runtime::Timer> longRetry_;
    PendingReward pending_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper::adservices::rewarded
