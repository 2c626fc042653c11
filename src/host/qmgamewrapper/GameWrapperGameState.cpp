// The game host's fan-out of the game's states to the host's services, and the desktop
// build's test messages in place of adverts and scores.
#include <cmath>

#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "host/qmgamewrapper/newsletter/RetentionManager.h"
#include "host/qmgamewrapper/overlays/OverlayManager.h"
#include "host/qmgamewrapper/quicklaunch/QuickLaunchManager.h"

namespace qmgamewrapper {

namespace {

/// A number as the game would print it: whole numbers without a fraction.
std::string numberText(double n) {
    // A whole number goes through long long, so 1500 prints as "1500". The finite test comes first
    // because casting a NaN or an infinity to an integer is undefined, and the 1e15 bound keeps
    // the cast well within range.
    if (std::isfinite(n) && std::trunc(n) == n && std::fabs(n) < 1e15)
        return std::to_string(static_cast<long long>(n));
    std::string text = std::to_string(n);
    // std::to_string writes six decimals, so 2.5 arrives as "2.500000" and leaves as "2.5". The
    // decimal point stops the trimming, which keeps the zeros of a large whole number; the point
    // itself goes next.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

}  // namespace

bool GameWrapper::isDesktop() const {
    // Without a context the host counts as not being the desktop, so the callers below go on to
    // the real services.
    return context && context->getPlatformName() == "desktop";
}

void GameWrapper::reportGameState(const std::string& state) {
    log("Game state is:" + state, 0);
    debug("Game state is:" + state);
    // The automatic advert is asked for before the other receivers hear of the state.
    if (state == "main_menu" && GameConfig::getVariable("showAdOnMainMenu") == "true")
        showAdvertisement("main_menu_auto_ad");
    newsletter::RetentionManager::receiveGameState(state);
    overlays::OverlayManager::checkOverlaysWithGameLocation(state);
    debug("Checking Quicklaunch Manager");
    quicklaunch::QuickLaunchManager::checkOverlaysWithGameLocation(state);
    debug("End of receive game state.");
}

void GameWrapper::showAdvertisement(const std::string& location) {
    debug("show advertisement:" + location);
    log("Calling show advertisment with location: " + location, 0);
    if (isDesktop()) {
        showTestingMessage("Full screen ad called with location:\n" + location +
                           "\n\nThe actual ad system used will change over time. We monitor "
                           "and adjust to run the best performing networks.");
        return;
    }
    if (QMGameWrapper::interstitialAdManager)
        QMGameWrapper::interstitialAdManager->showAd(location);
}

void GameWrapper::submitScore(const std::string& id, double score, const std::string& extra) {
    const std::string text = "Submitting score of:" + numberText(score) +
                             "\n with leaderboard id:" + id +
                             "\n\n If you want to display a leaderboard you must call "
                             "displayScoreboard";
    log(text, 0);
    debug(text);
    // Off the desktop and without a game service, the score gets no further than the two log
    // lines.
    if (isDesktop())
        showTestingMessage(text);
    else if (gameServicesAPI)
        gameServicesAPI->submitScore(id, score, extra);
}

void GameWrapper::showTestingMessage(const std::string& text) {
    // The text has to be stored first, because the check below passes on only the location name
    // "message".
    GameConfig::setVariable("testingMessage", text);
    overlays::OverlayManager::checkOverlaysWithGameLocation("message");
}

}  // namespace qmgamewrapper
