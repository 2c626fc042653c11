#pragma once

#include <functional>
#include <string>

#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/rewarded/PendingReward.h"
#include "host/qmgamewrapper/overlays/ActionManager.h"

namespace qmgamewrapper {
class AppContext;
}

namespace qmgamewrapper::adservices::rewarded {

/// The test network (setting `trv`): always ready, it plays no video but raises the overlay
/// location "rewardedVideoTesting", whose buttons run the actions "rewardedVideoSuccess" and
/// "rewardedVideoFail". It decides rewards, so it exists only in debug builds and in the
/// desktop test context; anywhere else making it fails.
class TestRewardVideoAd : public AdNetworkBase {
public:
    static constexpr const char* NAME = "testRewardVideoAd";
    static constexpr const char* LOCATION = "rewardedVideoTesting";
    static constexpr const char* SUCCESS_ACTION = "rewardedVideoSuccess";
    static constexpr const char* FAIL_ACTION = "rewardedVideoFail";

    /// Shows the overlays of a location; true when one now shows. The promotion overlays'
    /// own unless a test puts another in.
    static std::function<bool(const std::string& location)> showOverlays;

    /// Whether a build may have the test network.
    static bool allowed(bool debugBuild, const AppContext* context);
    /// allowed() for this build and the host's store context.
    static bool allowedHere();

    /// Throws std::runtime_error where the test network is not allowed.
    TestRewardVideoAd();
    ~TestRewardVideoAd() override;
    std::string className() const override {
        return "qmgamewrapper::adservices::rewarded::TestRewardVideoAd";
    }

    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {
        return true;
    }
    void showRewardedVideo(RewardRequestId request) override;

protected:
    void registerWithManagers() override;

private:
    PendingReward pending_;
    overlays::ActionManager::Handler success_;
    overlays::ActionManager::Handler fail_;
};

}  // namespace qmgamewrapper::adservices::rewarded
