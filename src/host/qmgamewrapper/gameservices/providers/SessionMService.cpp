/*
 * Drives the SessionM SDK: it offers unclaimed rewards and counts the offers the player dismisses.
 * create() checks support, starts the SDK and only then registers the service, so nothing is
 * registered when the start throws. rewardsClosed_ links the parts: status events raise or clear
 * it, a click on the store button clears it, and grantAchievement() and disableAds() hold back
 * once it passes the limit. The main menu ignores the count and presents an unclaimed achievement
 * regardless.
 */
#include "host/qmgamewrapper/gameservices/providers/SessionMService.h"

#include <stdexcept>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "host/qmgamewrapper/gameservices/GameServicesManager.h"

namespace qmgamewrapper::gameservices::providers {

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

}  // namespace

std::shared_ptr<SessionMService> SessionMService::create() {
    std::shared_ptr<SessionMService> service(new SessionMService());
    debug("SessionM: Checking for support.");
    if (!service->sdk_.flag("isSupported")) {
        debug("SessionM:  is not supported on this platform!");
        return nullptr;
    }
    service->start();
    GameServicesManager::addProvider(service);
    return service;
}

void SessionMService::start() {
    rewardsClosed_ = 0;
    storeButton_ =
        std::make_unique<StoreButton>(BUTTON_NAME, BUTTON_PICTURE, [this] { onStoreClick(); });
    if (!sdk_.run("create"))
        throw std::runtime_error("the SessionM SDK could not be made");
    // The app id is a build setting: it goes to the SDK and nowhere else.
    sdk_.run("startSession", {ALSettings::getSetting(SETTING).value_or("")});
    const auto version = sdk_.call("getSDKVersion");
    debug("SessionM: SDK version " + (version ? version->asText("unknown") : "unknown"));
    sdk_.onStatus(
        [this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

void SessionMService::onStatus(const std::string& code, const std::string& level) {
    if (code != USER_ACTION) {
        debug("SessionM: " + code);
        return;
    }
    // Each dismissal raises the count and one engagement clears it. After two dismissals offers
    // still appear during play; the third makes it 3, above the limit of 2, and they stop until it
    // is cleared.
    if (level == ACHIEVEMENT_DISMISSED) {
        ++rewardsClosed_;
        debug("SessionM: User closed achievement without claiming it.");
        debug("SessionM: Skipped rewards:" + std::to_string(rewardsClosed_));
    } else if (level == ACHIEVEMENT_ENGAGED) {
        rewardsClosed_ = 0;
    }
}

void SessionMService::onStoreClick() {
    storeButton_->setBadge("0");
    rewardsClosed_ = 0;
    present(PORTAL);
}

bool SessionMService::hasUnclaimedAchievement() {
    const auto next = sdk_.call("getUnclaimedAchievement");
    // A failed call gives no value, and a null answer holds no achievement; both mean there is
    // nothing to present.
    return next && !next->isNull();
}

std::string SessionMService::unclaimedCount() {
    // Without a current user there is nothing to claim.
    const auto count = sdk_.call("getUnclaimedAchievementCount");
    // A negative count shows as 0, as does a failed call.
    return std::to_string(count ? std::max(0, count->asInt()) : 0);
}

void SessionMService::present(const std::string& activity) {
    sdk_.run("presentActivity", {activity});
}

void SessionMService::receiveGameState(const std::string& state) {
    if (state != "main_menu") {
        storeButton_->hide();
        return;
    }
    storeButton_->setBadge(unclaimedCount());
    storeButton_->show();
    // The menu gets either the achievement or the request for an ad, not both: the return keeps
    // them apart.
    if (hasUnclaimedAchievement()) {
        present(ACHIEVEMENT);
        return;
    }
    debug("SessionM: No unclaimed achievements. Showing an ad instead.");
    if (QMGameWrapper::interstitialAdManager)
        QMGameWrapper::interstitialAdManager->showAd("main_menu", true);
}

void SessionMService::grantAchievement(const std::string& achievementId) {
    // This id is neither passed to the SDK nor followed by an offer.
    if (achievementId == "levelCompleted")
        return;
    sdk_.run("logAction", {achievementId});
    if (!hasUnclaimedAchievement())
        return;
    if (rewardsClosed_ > MAX_REWARDS_CLOSED) {
        debug(
            "SessionM: The user isn't claiming rewards so we will stop showing during game "
            "play.");
        return;
    }
    present(ACHIEVEMENT);
}

bool SessionMService::disableAds() {
    // The count is tested first, so past the limit the SDK is not asked and this service no longer
    // holds back the ad.
    if (rewardsClosed_ > MAX_REWARDS_CLOSED || !sdk_.flag("shouldDisplayRewardsBadge"))
        return false;
    debug("SessionM: is telling game to skip the ad");
    return true;
}

}  // namespace qmgamewrapper::gameservices::providers
