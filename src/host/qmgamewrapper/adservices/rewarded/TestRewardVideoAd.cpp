/*
 * Stands in for a real rewarded network by letting a tester choose the outcome. Registration ties
 * two overlay actions to the pending request, showRewardedVideo opens that request and raises the
 * overlays, and the button pressed settles it.
 */
#include "host/qmgamewrapper/adservices/rewarded/TestRewardVideoAd.h"

#include <stdexcept>

#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/overlays/OverlayManager.h"

namespace qmgamewrapper::adservices::rewarded {

using overlays::ActionManager;

std::function<bool(const std::string&)> TestRewardVideoAd::showOverlays =
    overlays::OverlayManager::showOverlaysAt;

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

}  // namespace

bool TestRewardVideoAd::allowed(bool debugBuild, const AppContext* context) {
    // A debug build passes even with a null context; a release build needs a context that is both
    // DESKTOP and testing.
    return debugBuild ||
           (context && context->platform == PlatformType::DESKTOP && context->testing);
}

bool TestRewardVideoAd::allowedHere() {
    return allowed(kDebugBuild, QMGameWrapper::ctx.get());
}

TestRewardVideoAd::TestRewardVideoAd() : AdNetworkBase(NAME) {
    if (!allowedHere())
        throw std::runtime_error("the test rewarded network is for test builds only");
    supportsRewardedVideo = true;
}

TestRewardVideoAd::~TestRewardVideoAd() {
    ActionManager::unregisterAction(SUCCESS_ACTION, success_);
    ActionManager::unregisterAction(FAIL_ACTION, fail_);
}

void TestRewardVideoAd::registerWithManagers() {
    includeInRewardManager();
    // shared_from_this() needs an owning shared_ptr, so this cannot move into the constructor. The
    // handlers hold a weak pointer and do nothing once the adapter is gone.
    std::weak_ptr<TestRewardVideoAd> self =
        std::static_pointer_cast<TestRewardVideoAd>(shared_from_this());
    success_ = ActionManager::handler([self](const ActionManager::Arguments&) {
        if (auto adapter = self.lock())
            adapter->pending_.succeed(*adapter);
    });
    fail_ = ActionManager::handler([self](const ActionManager::Arguments&) {
        if (auto adapter = self.lock())
            adapter->pending_.fail(*adapter);
    });
    ActionManager::registerAction(SUCCESS_ACTION, success_);
    ActionManager::registerAction(FAIL_ACTION, fail_);
}

void TestRewardVideoAd::showRewardedVideo(RewardRequestId request) {
    pending_.begin(request);
    // Without an overlay there is no button to settle the request, so it fails at once.
    if (!showOverlays || !showOverlays(LOCATION)) {
        QMGameWrapper::debug("TestRewardVideoAd: no overlay for rewardedVideoTesting");
        pending_.fail(*this);
    }
}

}  // namespace qmgamewrapper::adservices::rewarded
