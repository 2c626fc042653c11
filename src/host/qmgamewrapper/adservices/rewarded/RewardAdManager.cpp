/*
 * Runs a rewarded video from the availability check to the result panel. The check stores the
 * texts and picks an adapter into provider_; the request then asks the player, or goes straight to
 * startVideo() when the network has its own screens. startVideo() empties provider_, so each video
 * needs a new availability check first. For networks without their own screens, playing_ holds the
 * running request until outcome() or the time limit clears it, and both end in finish(), which
 * tells the game and shows the result.
 */
#include "host/qmgamewrapper/adservices/rewarded/RewardAdManager.h"

#include <exception>

#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/controllers/AppController.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "platform/value/Json.h"

namespace qmgamewrapper::adservices::rewarded {

using platform::value::Value;
using tracking::TrackingManager;
using Panel = RewardPanels::Panel;

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

void track(const std::string& event) {
    TrackingManager::trackCustomEvent(event);
}

// An empty result is allowed: the panels then cannot be shown, and a request that needs the host's
// opt-in panel ends in FAIL.
std::weak_ptr<platform::classic::Stage> hostStage() {
    auto* host = QMGameWrapper::instance;
    if (!host || !host->stage())
        return {};
    return std::static_pointer_cast<platform::classic::Stage>(host->stage()->shared_from_this());
}

void notifyAppGame(const std::string& message) {
    const auto& controller = QMGameWrapper::appController;
    if (controller && controller->gameWrapper)
        controller->gameWrapper->notifyGame(message);
}

}  // namespace

const std::vector<std::string>& RewardAdManager::defaultPriorityList() {
    static const std::vector<std::string> list = {"mediabrix", "hyprmx",   "supersonic",
                                                  "inmobi",    "adcolony", "testRewardVideoAd"};
    return list;
}

RewardAdManager::RewardAdManager(Notify notify)
    : notify_(notify ? std::move(notify) : Notify(notifyAppGame)) {
    debug("Rewarded Ad Manager Created");
    // The commands capture this without a guard of their own; the manager owns the panels, and
    // their buttons stop acting once the panels are destroyed.
    panels_ = std::make_unique<RewardPanels>(
        hostStage(),
        RewardPanels::Commands{[this] { userOptIn(); }, [this] { userCancel(); },
                               [this] { closeFailure(); }, [this] { closeConfirmation(); }});
    requestOrder();
}

RewardAdManager::~RewardAdManager() = default;

void RewardAdManager::requestOrder() {
    // The reply may come after the manager is destroyed. The weak pointer has expired by then, so
    // neither callback goes on to touch the manager.
    std::weak_ptr<int> alive = alive_;
    apis::QMGameDataAPI::getRewardedAdOrder(
        [this, alive](const Value& reply) {
            if (!alive.expired())
                onOrder(reply);
        },
        [alive](const Value&) {
            if (!alive.expired())
                debug("RewardAdManager: error receiving json data");
        });
}

void RewardAdManager::onOrder(const Value& reply) {
    // The fixed order stays in force: the server's list is only written to the log.
    if (!reply.isList()) {
        debug("RewardAdManager: the rewarded order is not a list: " +
              platform::value::toJson(reply).dump());
        return;
    }
    for (const auto& name : reply.list())
        debug("Rewarded Ad Network jsonReady: added " +
              (name.isText() ? name.asText() : platform::value::toJson(name).dump()));
}

// The order of registration matters only between adapters with the same networkName. A name
// outside the priority list is accepted here but never picked by choose().
void RewardAdManager::includeAdProvider(std::shared_ptr<AdNetworkBase> adapter) {
    if (adapter)
        adProviders_.push_back(std::move(adapter));
}

std::optional<RewardRequestId> RewardAdManager::pendingRequest() const {
    if (!playing_)
        return std::nullopt;
    return playing_->id;
}

std::string RewardAdManager::providerName() const {
    return provider_ ? provider_->nameText() : "null";
}

// With type "shop" and a provider named "hyprmx", the prefix "rewardStats-showOptIn-" gives
// "rewardStats-showOptIn-hyprmx" and "rewardStats-showOptIn-shop-hyprmx".
void RewardAdManager::trackTwice(const std::string& prefix) {
    track(prefix + providerName());
    track(prefix + videoType_ + "-" + providerName());
}

void RewardAdManager::pause() {
    debug("RewardAdManager - pause");
    for (const auto& adapter : adProviders_)
        adapter->pause();
}

void RewardAdManager::resume() {
    debug("RewardAdManager - resume");
    for (const auto& adapter : adProviders_)
        adapter->resume();
    // The limit starts over from the resume: a video started at 0 s and resumed at 100 s has until
    // 280 s.
    if (playing_)
        armTimeLimit();
}

bool RewardAdManager::isRewardedVideoAvailable(const std::string& videoType,
                                               const std::string& videoTitle,
                                               const std::string& bonusOffer,
                                               const std::string& bonusConfirmation) {
    debug("RewardAdManager::isRewardedVideoAvailable " + videoType);
    track("isRewardedVideoAvailable-" + videoType);
    // Leaves before anything is stored, so the texts and video type of the running video stay as
    // they are.
    if (playing_) {
        debug("RewardAdManager: a video is still playing");
        return false;
    }
    videoType_ = videoType;
    videoTitle_ = videoTitle;
    bonusOffer_ = bonusOffer;
    bonusConfirmation_ = bonusConfirmation;
    // The word "replace" asks for the host's default text. Only the panels get the replacements;
    // the adapters are handed the strings as the game passed them.
    std::string title = videoTitle == "replace" ? "Good job!" : videoTitle;
    std::string offer = bonusOffer == "replace" ? "Get a bonus!" : bonusOffer;
    const std::string confirmation =
        bonusConfirmation == "replace" ? "Bonus Awarded!" : bonusConfirmation;
    // The setting overrides the default title, whether it came from "replace" or the game passed
    // "Good job!" itself. Any other title wins over the setting, and the offer below follows the
    // same rule.
    if (auto own = ALSettings::getSubSetting("mbr", "achievementText"); own && title == "Good job!")
        title = *own;
    if (auto own = ALSettings::getSubSetting("mbr", "rewardText"); own && offer == "Get a bonus!")
        offer = *own;
    panels_->setTexts(title, offer, confirmation);

    provider_ = choose();
    if (!provider_) {
        debug("RewardAdManager:: no ad providers found");
        track("isRewardedVideoAvailable-fail-" + videoType_);
        return false;
    }
    // The chosen adapter has already said yes in choose(); it is asked again here, and this second
    // answer is the one the game gets.
    return provider_->isRewardedVideoAvailable(videoType_, videoTitle_, bonusOffer_,
                                               bonusConfirmation_);
}

// Walks the priority list and returns the first adapter that is ready, so later ones are not
// asked. If "mediabrix" says no and "hyprmx" says yes, "hyprmx" is returned and "supersonic" is
// never checked.
std::shared_ptr<AdNetworkBase> RewardAdManager::choose() {
    track("rewardStats-getRewardedVideoProvider");
    for (const auto& name : priorityList_) {
        for (const auto& adapter : adProviders_) {
            if (adapter->networkName != name)
                continue;
            track("rewardStats-check-" + name);
            bool ready = false;
            try {
                ready = adapter->isRewardedVideoAvailable(videoType_, videoTitle_, bonusOffer_,
                                                          bonusConfirmation_);
            } catch (const std::exception& e) {
                // An adapter that throws counts as not ready, and the search goes on with the next
                // one.
                debug("RewardAdManager: " + name + " failed to answer: " + e.what());
            }
            if (ready) {
                track("rewardStats-" + name + "-success");
                return adapter;
            }
            track("rewardStats-" + name + "-fail");
        }
    }
    return nullptr;
}

// Takes one of three ways: a network with its own screens starts at once, a game that supplied a
// screen is asked to show it and answers through customOptIn(), and otherwise the brand panel goes
// up and its buttons lead to userOptIn() or userCancel().
void RewardAdManager::requestRewardedVideo() {
    track("requestRewardedVideo-" + videoType_);
    if (!provider_) {
        debug("No rewarded video providers found");
        track("requestRewardedVideo-noproviders");
        send(FAIL);
        return;
    }
    if (provider_->includesRewardUI()) {
        startVideo();
        return;
    }
    if (showOptInFunction_) {
        trackTwice("rewardStats-showCustomOptIn-");
        showOptInFunction_(videoType_, videoTitle_);
        return;
    }
    trackTwice("rewardStats-showOptIn-");
    // A repeated request while the panel is up changes nothing; the player's first answer still
    // decides.
    if (panels_->isUp(Panel::OptIn))
        return;
    if (!panels_->show(Panel::OptIn)) {
        // Nothing could ask the player, so the request ends here.
        debug("RewardAdManager: the opt-in panel is not loaded");
        send(FAIL);
    }
}

void RewardAdManager::customOptIn(bool optIn) {
    if (!optIn) {
        trackTwice("rewardStats-customOptOut-");
        return;
    }
    if (!provider_) {
        debug("RewardAdManager: the game opted in with no video chosen");
        send(FAIL);
        return;
    }
    trackTwice("rewardStats-customOptIn-");
    startVideo();
}

void RewardAdManager::userOptIn() {
    // A second press finds provider_ already emptied by startVideo(), so one opt-in starts one
    // video.
    if (!provider_)
        return;
    track("rewardStats-userOptIn-" + providerName());
    startVideo();
}

void RewardAdManager::userCancel() {
    // The opt-in panel stays up behind the video until finish() removes it. A decline let through
    // here would send FAIL ahead of the real outcome.
    if (playing_) {
        debug("RewardAdManager: decline ignored while the video plays");
        return;
    }
    if (provider_)
        track("rewardStats-userCancel-" + providerName());
    if (panels_->remove(Panel::OptIn) && !panels_->anyUp())
        RewardPanels::setGameInput(true);
    send(FAIL);
}

// Callers must have checked that provider_ is set, since the adapter is used without a test.
void RewardAdManager::startVideo() {
    auto adapter = std::move(provider_);
    provider_.reset();
    track("ShowRewardedVideoCalled-" + adapter->nameText());
    const RewardRequestId id = nextRequest_++;
    // A network with its own opt-in tells the game itself; this manager waits for nothing.
    const bool waits = !adapter->includesRewardUI();
    if (waits) {
        // Set before the adapter is called, because an outcome reported from inside
        // showRewardedVideo() is accepted only if it matches playing_.
        playing_ = Playing{id, adapter};
        armTimeLimit();
    }
    try {
        adapter->showRewardedVideo(id);
    } catch (const std::exception& e) {
        debug("RewardAdManager: " + adapter->nameText() + " failed to show: " + e.what());
        // Goes through the same check as a normal report, so an adapter that reported first and
        // threw afterwards does not produce a second outcome.
        if (waits)
            outcome(*adapter, id, false);
    }
}

void RewardAdManager::armTimeLimit() {
    auto* loop = platform::runtime::RunLoop::current();
    // Without a run loop there is no limit, and only the adapter's report can end the video.
    if (loop)
        timeLimit_ = loop->callLater(VIDEO_TIME_LIMIT_MS, [this] { onTimeLimit(); });
}

void RewardAdManager::onTimeLimit() {
    if (!playing_)
        return;
    debug("RewardAdManager: no outcome from " + playing_->adapter->nameText() +
          " in time; the video counts as failed");
    // Clearing the request first makes a report that arrives later fail the check in outcome(), so
    // the game hears one result.
    playing_.reset();
    finish(false);
}

void RewardAdManager::videoSuccess(const AdNetworkBase& sender, RewardRequestId request) {
    outcome(sender, request, true);
}

void RewardAdManager::videoFail(const AdNetworkBase& sender, RewardRequestId request) {
    outcome(sender, request, false);
}

void RewardAdManager::outcome(const AdNetworkBase& sender, RewardRequestId request, bool success) {
    // Both the id and the adapter object must match. If request 3 timed out and request 4 is
    // playing, a late success for 3 is dropped even when it comes from the same adapter.
    if (!playing_ || playing_->id != request || playing_->adapter.get() != &sender) {
        debug("RewardAdManager: dropped " + std::string(success ? "a success" : "a failure") +
              " from " + sender.nameText() + " that answers no pending video");
        return;
    }
    playing_.reset();
    timeLimit_.cancel();
    finish(success);
}

// The game gets its message before any result panel appears.
void RewardAdManager::finish(bool success) {
    const bool optInWasUp = panels_->remove(Panel::OptIn);
    send(success ? COMPLETE : FAIL);
    // A game with its own opt-in screen gets no host result panel, so input is given back here if
    // a brand panel was still up.
    if (showOptInFunction_) {
        if (optInWasUp && !panels_->anyUp())
            RewardPanels::setGameInput(true);
        return;
    }
    showResult(success);
}

void RewardAdManager::showResult(bool success) {
    const Panel panel = success ? Panel::Success : Panel::Failure;
    if (panels_->isUp(panel))
        return;
    if (!panels_->show(panel)) {
        // With no result panel to close later, input has to come back now, or the game would stay
        // blocked after the opt-in panel.
        if (!panels_->anyUp())
            RewardPanels::setGameInput(true);
        return;
    }
    auto* loop = platform::runtime::RunLoop::current();
    if (!loop)
        return;
    // Every timer closes whatever result panel is up when it fires, also one shown later.
    closeTimers_.push_back(loop->callLater(RESULT_PANEL_MS, [this] {
        // All timers have the same delay, so they fire in queue order and the front handle belongs
        // to the one running now.
        closeTimers_.front().release();
        closeTimers_.pop_front();
        closeResultPanels();
    }));
}

void RewardAdManager::closeResultPanels() {
    panels_->remove(Panel::Success);
    panels_->remove(Panel::Failure);
    if (!panels_->anyUp())
        RewardPanels::setGameInput(true);
}

// Input returns only when no other panel is left on the stage; closeConfirmation() keeps the same
// rule.
void RewardAdManager::closeFailure() {
    panels_->remove(Panel::Failure);
    if (!panels_->anyUp())
        RewardPanels::setGameInput(true);
}

void RewardAdManager::closeConfirmation() {
    panels_->remove(Panel::Success);
    if (!panels_->anyUp())
        RewardPanels::setGameInput(true);
}

void RewardAdManager::send(const std::string& message) {
    if (notify_)
        notify_(message);
}

}  // namespace qmgamewrapper::adservices::rewarded
