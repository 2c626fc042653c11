/*
 * Fans each service call out to the registered providers through forEach. Constructing a manager
 * makes it the current one in REFERENCE, and addProvider adds to whichever is current at that
 * moment. With no providers the yes-or-no questions answer false and the other calls do nothing.
 */
#include "host/qmgamewrapper/gameservices/GameServicesManager.h"

namespace qmgamewrapper::gameservices {

GameServicesManager* GameServicesManager::REFERENCE = nullptr;

namespace {

/// The composite getInstance made, when no one else had made one.
std::unique_ptr<GameServicesManager>& madeOnDemand() {
    // A static local is built on first use, so it is ready however early a provider registers.
    static std::unique_ptr<GameServicesManager> made;
    return made;
}

}  // namespace

GameServicesManager::GameServicesManager() {
    REFERENCE = this;
}

GameServicesManager::~GameServicesManager() {
    // A manager that has been replaced by a newer one must not clear the newer one's entry.
    if (REFERENCE == this)
        REFERENCE = nullptr;
}

void GameServicesManager::addProvider(std::shared_ptr<IGameServicesAPI> provider) {
    // A null provider is ignored and does not cause a composite to be made.
    if (provider)
        getInstance().providers_.push_back(std::move(provider));
}

GameServicesManager& GameServicesManager::getInstance() {
    // The constructor sets REFERENCE, which makes the dereference below valid. If an earlier
    // made-on-demand manager is still held, it is destroyed only after the new one is built, and
    // its destructor then leaves REFERENCE alone.
    if (!REFERENCE)
        madeOnDemand() = std::make_unique<GameServicesManager>();
    return *REFERENCE;
}

void GameServicesManager::openOverlay() {
    forEach([](IGameServicesAPI& p) { p.openOverlay(); });
}

void GameServicesManager::displayScoreboard(const std::string& scoreboardId) {
    forEach([&](IGameServicesAPI& p) { p.displayScoreboard(scoreboardId); });
}

void GameServicesManager::hideScoreboard() {
    forEach([](IGameServicesAPI& p) { p.hideScoreboard(); });
}

void GameServicesManager::submitScore(const std::string& scoreboardId, double score,
                                      const std::string& extra) {
    forEach([&](IGameServicesAPI& p) { p.submitScore(scoreboardId, score, extra); });
}

void GameServicesManager::displayAchievements() {
    forEach([](IGameServicesAPI& p) { p.displayAchievements(); });
}

void GameServicesManager::grantAchievement(const std::string& achievementId) {
    forEach([&](IGameServicesAPI& p) { p.grantAchievement(achievementId); });
}

bool GameServicesManager::hasAchievement(const std::string& achievementId) {
    bool any = false;
    // The call stands to the left of ||, because with any first the providers after the first yes
    // would be skipped.
    forEach([&](IGameServicesAPI& p) { any = p.hasAchievement(achievementId) || any; });
    return any;
}

void GameServicesManager::receiveGameState(const std::string& state) {
    forEach([&](IGameServicesAPI& p) { p.receiveGameState(state); });
}

bool GameServicesManager::disableAds() {
    bool any = false;
    // The same order as in hasAchievement, so that every provider is asked.
    forEach([&](IGameServicesAPI& p) { any = p.disableAds() || any; });
    return any;
}

}  // namespace qmgamewrapper::gameservices
