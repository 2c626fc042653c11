/*
 * Forwards scoreboard, score and achievement calls to an extension by operation name. create()
 * builds the service, starts the extension with the features found in the settings, and registers
 * the service with GameServicesManager only if the start was not refused. The status handler just
 * writes log lines; the show and submit calls do not wait for the ready status.
 */
#include "host/qmgamewrapper/gameservices/providers/AmazonGameCircleService.h"

#include <algorithm>
#include <cctype>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/gameservices/GameServicesManager.h"

namespace qmgamewrapper::gameservices::providers {

using platform::value::List;
using platform::value::Value;

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

}  // namespace

std::shared_ptr<AmazonGameCircleService> AmazonGameCircleService::create() {
    std::shared_ptr<AmazonGameCircleService> service(new AmazonGameCircleService());
    if (!service->start()) {
        debug("GameCircle: the extension refused the service; no GameCircle");
        return nullptr;
    }
    // The manager keeps a shared reference, so the service lives on even if the caller drops the
    // returned one.
    GameServicesManager::addProvider(service);
    return service;
}

AmazonGameCircleService::AmazonGameCircleService() {
    // The handler captures nothing, so it does not depend on this object's life. Status codes
    // other than these two are ignored.
    extension_.onStatus([](const std::string& code, const std::string& text) {
        if (code == SERVICE_READY)
            debug("GameCircle: service ready " + text);
        else if (code == SERVICE_NOT_READY)
            debug("GameCircle: service not ready " + text);
    });
}

std::vector<std::string> AmazonGameCircleService::features() {
    std::string value = ALSettings::getSetting(SETTING).value_or("");
    // Lower-casing the copy makes the search below ignore case. The unsigned char parameter
    // matters because tolower is undefined for negative values.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<std::string> list;
    // The words are looked for anywhere in the setting, so separators do not matter, and the
    // result follows this table's order: "Whispersync, ACHIEVEMENTS" gives Achievements, then
    // Whispersync. Unknown words are ignored, and a missing setting gives an empty list.
    for (const auto& [word, feature] : {std::pair{"achievements", "Achievements"},
                                        {"leaderboards", "Leaderboards"},
                                        {"whispersync", "Whispersync"}})
        if (value.find(word) != std::string::npos)
            list.emplace_back(feature);
    return list;
}

bool AmazonGameCircleService::start() {
    const auto list = features();
    std::string text;
    // Becomes a single list argument of "create", not one argument per feature; text is the same
    // list joined by commas for the log.
    List args;
    for (const auto& feature : list) {
        text += (text.empty() ? "" : ",") + feature;
        args.emplace_back(feature);
    }
    debug("Creating game circle with features:" + text);
    // Without the extension there is nothing to refuse: the calls then do nothing.
    return !extension_.available() || extension_.run("create", {Value(args)});
}

void AmazonGameCircleService::displayScoreboard(const std::string& scoreboardId) {
    // The id goes only to the log; the extension's operation is run without it.
    debug("Showing Leaderboard:" + scoreboardId);
    extension_.run("showLeaderboards");
}

void AmazonGameCircleService::submitScore(const std::string& scoreboardId, double score,
                                          const std::string&) {
    // The score is sent as a whole number, and the extra text is not passed on.
    extension_.run("submitScore", {scoreboardId, Value(score).asInt()});
}

void AmazonGameCircleService::displayAchievements() {
    extension_.run("showAchievements");
}

void AmazonGameCircleService::grantAchievement(const std::string& achievementId) {
    extension_.run("submitAchievement", {achievementId, 100.0});
}

}  // namespace qmgamewrapper::gameservices::providers
