/*
 * Runs two video zones, rewards and rescue, over one extension. Construction only checks that the
 * extension is there; init reads the settings, connects the listeners and starts it, and the
 * "onStarted" status then loads the zones that the mode asks for. An availability query picks the
 * current mode, which the following show relies on. The outcome is decided when the video closes,
 * by whether a confirmation came first, and is sent as a message through notify_, after which the
 * zone is loaded again.
 */
#include "host/qmgamewrapper/adservices/rewarded/MediaBrixAd.h"

#include <stdexcept>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/rewarded/RewardAdManager.h"
#include "host/qmgamewrapper/controllers/AppController.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "platform/runtime/Application.h"

namespace qmgamewrapper::adservices::rewarded {

using platform::runtime::Application;
using platform::value::Value;
using tracking::TrackingManager;

namespace {

void track(const std::string& event) {
    TrackingManager::trackCustomEvent(event);
}

// The default receiver; the message is dropped when there is no app controller or it has no game
// wrapper.
void notifyAppGame(const std::string& message) {
    const auto& controller = QMGameWrapper::appController;
    if (controller && controller->gameWrapper)
        controller->gameWrapper->notifyGame(message);
}

Value record(const std::string& title, const std::string& rescueTitle,
             const std::string& achievement, const std::string& reward) {
    Value vars = Value::record();
    vars.set("title", title);
    vars.set("optinbuttonText", "Watch Now!");
    vars.set("enticeText", "Just watch this short video for ");
    vars.set("rescueTitle", rescueTitle);
    vars.set("loadingText", "Loading");
    vars.set("achievementText", achievement);
    vars.set("rewardText", reward);
    vars.set("useMBbutton", "true");
    return vars;
}

}  // namespace

// An empty notify is replaced by notifyAppGame. The adapter does not talk to the network until
// init is called.
MediaBrixAd::MediaBrixAd(Notify notify)
    : AdNetworkBase(), notify_(notify ? std::move(notify) : Notify(notifyAppGame)) {
    if (!extension_.present())
        throw std::runtime_error("the MediaBrix extension is not installed");
    supportsRewardedVideo = true;
    listeners_ +=
        retry_.addEventListener(platform::runtime::Timer::TIMER, [this](auto&) { onRetry(); });
}

MediaBrixAd::~MediaBrixAd() = default;

// The order matters: the load variables are built from the settings, and both they and the status
// listener must be ready before "initialize", because the "onStarted" answer loads videos with
// those variables.
void MediaBrixAd::init() {
    networkName = NAME;
    readSettings();
    rebuildVars();
    auto& app = Application::instance();
    listeners_ += app.addEventListener(Application::ACTIVATE, [this](auto&) { onActivate(); });
    listeners_ += app.addEventListener(Application::DEACTIVATE, [this](auto&) { onDeactivate(); });
    listeners_ +=
        app.addEventListener(Application::EXITING, [this](auto&) { extension_.call("onDestroy"); });
    extension_.onStatus(
        [this](const std::string& code, const std::string& text) { onStatus(code, text); });
    extension_.call("initialize", {Value(MANIFEST_URL), Value(appID)});
}

void MediaBrixAd::readSettings() {
    const auto id = ALSettings::getSubSetting("mbr", "appID");
    // Without an appID sub-setting the whole value of the setting is taken as the app id, and the
    // texts and the mode are left as they were.
    if (!id) {
        appID = ALSettings::getSetting("mbr").value_or("");
        return;
    }
    appID = *id;
    achievementText = ALSettings::getSubSetting("mbr", "achievementText").value_or("");
    rewardText = ALSettings::getSubSetting("mbr", "rewardText").value_or("");
    const auto mode = ALSettings::getSubSetting("mbr", "mode");
    if (!mode)
        QMGameWrapper::debug(
            "MediaBrix: setting mbr has an appID but no mode, so no video will load");
    supportMode = mode.value_or("");
    const auto helpTitle = ALSettings::getSubSetting("mbr", "helpTitle");
    const auto helpText = ALSettings::getSubSetting("mbr", "helpText");
    // The rescue texts fall back to the reward texts when they are absent or empty, so a setting
    // with only achievementText and rewardText fills both zones.
    rescueTitle = helpTitle && !helpTitle->empty() ? *helpTitle : achievementText;
    rescueText = helpText && !helpText->empty() ? *helpText : rewardText;
}

// Must run after any change to the texts, since the loads send these records and not the fields
// themselves.
void MediaBrixAd::rebuildVars() {
    mbVars = record(achievementText, rescueTitle, achievementText, rewardText);
    mbRescueVars = record(rescueTitle, rescueTitle, rescueText, rescueText);
}

void MediaBrixAd::onStatus(const std::string& code, const std::string& text) {
    if (code == "onStarted")
        onStarted();
    else if (code == "onAdReady")
        onAdReady(text);
    else if (code == "onAdRewardConfirmation")
        onAdRewardConfirmation(text);
    else if (code == "onAdClosed")
        onAdClosed(text);
    else if (code == "onAdUnavailable")
        onAdUnavailable(text);
}

// The mode "both" passes both tests and loads two videos; an empty or unknown mode passes neither
// and loads none.
void MediaBrixAd::onStarted() {
    track("loadingRewardAd-" + nameText());
    if (supportMode == "rewards" || supportMode == "both")
        loadRewards();
    if (supportMode == "rescue" || supportMode == "both")
        loadRescue();
}

void MediaBrixAd::loadRewards() {
    track("loadingRewardAd-" + nameText());
    extension_.call("load", {Value(REWARDS_ZONE), mbVars});
}

void MediaBrixAd::loadRescue() {
    track("loadingViewsRescueVideo-" + nameText());
    extension_.call("load", {Value(RESCUE_ZONE), mbRescueVars});
}

// Each zone has its own flag, so one can be ready while the other is still loading.
void MediaBrixAd::onAdReady(const std::string& zone) {
    if (zone == REWARDS_ZONE) {
        isReadyRewards = true;
        track("rewardVideoReady-" + nameText());
    } else if (zone == RESCUE_ZONE) {
        isReadyViews = true;
        track("viewAdReady-" + nameText());
    }
}

bool MediaBrixAd::isRewardedVideoAvailable(const std::string& videoType,
                                           const std::string& videoTitle,
                                           const std::string& bonusOffer, const std::string&) {
    // The caller's word becomes a zone mode: "help" gives "rescue" and "achievement" gives
    // "rewards". "replace" takes the configured mode, so with "both" configured it ends as
    // "rewards" in the next step. Other words are kept as they are. The result stays in
    // currentMode for showRewardedVideo, so the query must come before the show.
    currentMode = videoType == "help"          ? "rescue"
                  : videoType == "achievement" ? "rewards"
                  : videoType == "replace"     ? supportMode
                                               : videoType;
    if (currentMode == "both")
        currentMode = "rewards";
    // "replace" means keep the present text; any other value overwrites it for later loads too. A
    // video that is already loaded was requested with the earlier texts.
    if (videoTitle != "replace")
        achievementText = videoTitle;
    if (bonusOffer != "replace")
        rewardText = bonusOffer;
    rebuildVars();
    if (currentMode == "rewards")
        return isReadyRewards;
    if (currentMode == "rescue")
        return isReadyViews;
    // Reached with a mode that is neither "rewards" nor "rescue", including an empty one.
    track("rewardStats-mediabrix-fail-unsupported-type: " + currentMode);
    return false;
}

void MediaBrixAd::showRewardedVideo(RewardRequestId) {
    if (currentMode == "rewards" && isReadyRewards) {
        track("showingRewardVideo-" + nameText());
        // The loaded video is spent by this show, and an earlier confirmation must not count for
        // it. The zone is noted before the call, so that a close reported during the call is still
        // matched.
        isReadyRewards = false;
        rewardRewards = false;
        showingZone_ = REWARDS_ZONE;
        extension_.call("show", {Value(REWARDS_ZONE)});
        return;
    }
    if (currentMode == "rescue" && isReadyViews) {
        track("showingViewsRescueVideo-" + nameText());
        isReadyViews = false;
        rewardViews = false;
        showingZone_ = RESCUE_ZONE;
        extension_.call("show", {Value(RESCUE_ZONE)});
        return;
    }
    // Nothing was ready for the current mode, so the failure is reported at once and no close is
    // awaited.
    send(RewardAdManager::FAIL);
}

// The confirmation is only noted here; the game hears of it when the video closes.
void MediaBrixAd::onAdRewardConfirmation(const std::string& zone) {
    if (zone == REWARDS_ZONE)
        rewardRewards = true;
    else if (zone == RESCUE_ZONE)
        rewardViews = true;
}

void MediaBrixAd::onAdClosed(const std::string& zone) {
    if (zone != REWARDS_ZONE && zone != RESCUE_ZONE)
        return;
    // A close counts only for the zone being shown. Since showingZone_ is cleared below, a
    // repeated close for the same video stops here and cannot send a second outcome.
    if (zone != showingZone_) {
        QMGameWrapper::debug("MediaBrix: " + zone + " closed with no video of it showing");
        return;
    }
    showingZone_.clear();
    if (zone == REWARDS_ZONE) {
        // The flag is copied before it is cleared, so the outcome is still known while the next
        // video starts unearned.
        const bool earned = rewardRewards;
        rewardRewards = false;
        if (earned) {
            send(RewardAdManager::COMPLETE);
            track("rewardSuccess-" + nameText());
            loadRewards();
        } else {
            track("rewardDeclined-" + nameText());
            loadRewards();
            send(RewardAdManager::FAIL);
        }
        return;
    }
    // The rescue zone follows the same steps with its own flag, so a confirmation for one zone
    // never pays for the other.
    const bool earned = rewardViews;
    rewardViews = false;
    if (earned) {
        send(RewardAdManager::COMPLETE);
        track("rescueViewSuccess-" + nameText());
        loadRescue();
    } else {
        track("rescueViewdDeclined-" + nameText());
        loadRescue();
        send(RewardAdManager::FAIL);
    }
}

// Only the rewards zone starts the retry timer; for other zones the event is just tracked.
void MediaBrixAd::onAdUnavailable(const std::string& zone) {
    if (zone == REWARDS_ZONE)
        retry_.start();
    track(zone + "-Unavailable-" + nameText());
}

void MediaBrixAd::onRetry() {
    track("mediaBrixRecheckFromTimer");
    retry_.reset();
    // A video may have become ready since the timer was started, and then no new load is needed.
    if (!isReadyRewards)
        loadRewards();
}

// The retry timer rests while the app is inactive, so no load is asked for from the background by
// it.
void MediaBrixAd::onDeactivate() {
    extension_.call("onPause");
    retry_.stop();
}

void MediaBrixAd::onActivate() {
    extension_.call("onResume");
    // Waiting resumes only when a rewards video is still lacking; the load itself follows from
    // onRetry.
    if (!isReadyRewards)
        retry_.start();
}

void MediaBrixAd::send(const std::string& message) {
    if (notify_)
        notify_(message);
}

}  // namespace qmgamewrapper::adservices::rewarded
