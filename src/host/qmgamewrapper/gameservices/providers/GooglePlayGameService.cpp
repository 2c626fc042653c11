/*
 * Forwards leaderboard and achievement calls to a native extension, after translating the game's
 * own ids into the service's. Startup runs at most once and, where the device supports the
 * service, ends by asking for a sign-in, whose outcome arrives as a status code. Two flags steer
 * the rest: created_ stays true once the extension is made, while supported_ falls on a failed
 * sign-in and rises again on a successful one. Scores given while signed out wait in
 * pendingScores_ until that success sends them.
 */
#include "host/qmgamewrapper/gameservices/providers/GooglePlayGameService.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/GameNotice.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/gameservices/GameServicesManager.h"

namespace qmgamewrapper::gameservices::providers {

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

}  // namespace

std::shared_ptr<GooglePlayGameService> GooglePlayGameService::create() {
    debug("Creating GooglePlay Game Service");
    std::shared_ptr<GooglePlayGameService> service(new GooglePlayGameService());
    service->initialize();
    GameServicesManager::addProvider(service);
    return service;
}

GooglePlayGameService::GooglePlayGameService() {
    // Set before initialize() can ask for a sign-in, so that its outcome finds a handler.
    extension_.onStatus([this](const std::string& code, const std::string&) { onStatus(code); });
}

void GooglePlayGameService::initialize() {
    if (started_)
        return;
    // Set before the support check, so an unsupported device is asked once and later main menus do
    // not try again.
    started_ = true;
    if (!extension_.flag("isSupported")) {
        debug("GooglePlay Service Not Supported");
        return;
    }
    created_ = extension_.run("create");
    supported_ = created_;
    signIn();
}

void GooglePlayGameService::receiveGameState(const std::string& state) {
    if (state == "main_menu")
        initialize();
}

bool GooglePlayGameService::isSignedIn() {
    // Never made on a device without the service: then never signed in.
    return created_ && extension_.flag("isSignedIn");
}

void GooglePlayGameService::signIn() {
    if (created_)
        extension_.run("signIn");
}

std::optional<std::string> GooglePlayGameService::serviceId(const std::string& ownId,
                                                            const std::string& call) const {
    auto id = ALSettings::getSubSetting(SETTING, ownId);
    // The ids of the service stay out of the log.
    if (!id)
        debug(call + ", but no GooglePlay id is mapped for that id; dropped");
    return id;
}

void GooglePlayGameService::displayScoreboard(const std::string& scoreboardId) {
    if (!isSignedIn()) {
        // The request itself is not kept: after signing in, the player has to ask for the
        // leaderboard again.
        signIn();
        return;
    }
    if (!supported_) {
        debug("DisplayScoreboard, but GooglePlay service is not supported");
        return;
    }
    if (auto id = serviceId(scoreboardId, "DisplayScoreboard"))
        extension_.run("showLeaderboard", {*id});
}

void GooglePlayGameService::submitScore(const std::string& scoreboardId, double score,
                                        const std::string&) {
    // The id is mapped first, so an unmapped score is dropped here and never waits; the waiting
    // scores are keyed by the service's id.
    auto id = serviceId(scoreboardId, "Submit Score");
    if (!id)
        return;
    if (!isSignedIn()) {
        debug("Submit Score, but GooglePlay service not signed in");
        // Without the extension no sign-in could ever send the score. A later score replaces the
        // kept one even when it is lower: 500 and then 300 leaves 300.
        if (created_)
            pendingScores_[*id] = score;
        signIn();
        return;
    }
    if (!supported_) {
        debug("Submit Score, but GooglePlay service is not supported");
        return;
    }
    extension_.run("submitScore", {*id, score});
}

void GooglePlayGameService::displayAchievements() {
    if (!supported_) {
        debug("DisplayAchievements, but GooglePlay service is not supported");
        return;
    }
    extension_.run("showAchievements");
}

void GooglePlayGameService::grantAchievement(const std::string& achievementId) {
    if (!supported_) {
        debug("Grant Achievement, but GooglePlay service is not supported");
        return;
    }
    if (auto id = serviceId(achievementId, "Grant Achievement"))
        extension_.run("unlockAchievement", {*id});
}

void GooglePlayGameService::onStatus(const std::string& code) {
    if (code == SIGN_IN_SUCCEEDED) {
        debug("GooglePlay: signed in");
        // A sign-in that failed before no longer counts once one succeeded.
        supported_ = created_;
        submitPendingScores();
    } else if (code == SIGN_IN_FAILED) {
        debug("GooglePlay: sign-in failed");
        supported_ = false;
    } else if (code == SCORE_SUBMITTED) {
        GameNotice::send(GameWrapper::CMD_SCORE_SUBMIT_SUCCESS);
    } else if (code == SCORE_SUBMIT_FAILED) {
        GameNotice::send(GameWrapper::CMD_SCORE_SUBMIT_FAILED);
    }
}

void GooglePlayGameService::submitPendingScores() {
    if (!supported_)
        return;
    // The map is emptied before the calls, so a score kept while they run goes into the new map
    // and not into the one being walked.
    const auto pending = std::exchange(pendingScores_, {});
    for (const auto& [id, score] : pending)
        extension_.run("submitScore", {id, score});
}

}  // namespace qmgamewrapper::gameservices::providers
