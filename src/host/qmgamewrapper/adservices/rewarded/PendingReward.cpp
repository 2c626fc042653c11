/*
 * Passes the outcome of an adapter's video on to the host's rewarded manager, at most once for
 * each begin().
 */
#include "host/qmgamewrapper/adservices/rewarded/PendingReward.h"

#include "host/qmgamewrapper/QMGameWrapper.h"

namespace qmgamewrapper::adservices::rewarded {

void PendingReward::report(const AdNetworkBase& sender, bool success) {
    if (!request_) {
        QMGameWrapper::debug(sender.nameText() + ": an outcome with no video showing is dropped");
        return;
    }
    const RewardRequestId request = *request_;
    // Cleared before the manager is called, so an outcome reported from inside that call is
    // dropped.
    request_.reset();
    const auto manager = QMGameWrapper::rewardAdManager;
    if (!manager)
        return;
    if (success)
        manager->videoSuccess(sender, request);
    else
        manager->videoFail(sender, request);
}

}  // namespace qmgamewrapper::adservices::rewarded
