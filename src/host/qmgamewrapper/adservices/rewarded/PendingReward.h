#pragma once

#include <optional>

#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"

namespace qmgamewrapper::adservices::rewarded {

/// The request of the video an adapter is showing. A show ends in exactly one report to the
/// rewarded manager: the first outcome reports and ends it, and a network event with no show
/// in progress reports nothing.
class PendingReward {
public:
    void begin(RewardRequestId request) { request_ = request; }
    void succeed(const AdNetworkBase& sender) { report(sender, true); }
    void fail(const AdNetworkBase& sender) { report(sender, false); }

private:
    void report(const AdNetworkBase& sender, bool success);

    std::optional<RewardRequestId> request_;
};

}  // namespace qmgamewrapper::adservices::rewarded
