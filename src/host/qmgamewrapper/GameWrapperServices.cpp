// The facade's full-screen services: interstitials, leaderboards and achievements (each a
// test message on the desktop), the game-state fan-out, installed packages, local
// notifications and analytics.
#include <algorithm>
#include <cctype>

#include "host/appconnector/Vendamix.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "host/qmgamewrapper/adservices/IPublisherRewardManager.h"
#include "host/qmgamewrapper/gamehost/FacadeArguments.h"
#include "host/qmgamewrapper/newsletter/RetentionManager.h"
#include "host/qmgamewrapper/startup/PromotionHooks.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "host/tessid/Tessid.h"
#include "host/wrappertools/WrapperTools.h"
#include "platform/sys/LocalNotifications.h"

namespace qmgamewrapper {

using gamehost::FacadeArguments;
using platform::value::List;
using platform::value::Value;

namespace {

const std::string kBreak = "\n";

// The ids "level end" and "levelend" come out the same. The lambda takes an unsigned char because
// std::isspace is undefined for negative values, which a plain char can hold for bytes outside
// ASCII.
std::string withoutWhitespace(std::string id) {
    id.erase(std::remove_if(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); }),
             id.end());
    return id;
}

std::string numberText(double v) {
    return Value(v).toString();
}

}  // namespace

// The context must already be set, as it is read without a test.
bool GameWrapper::onDesktop() const {
    return context->getPlatformName() == "desktop";
}

void GameWrapper::showTestingMessage(const std::string& text) {
    // The variable is written before the check, which carries only the location and not the text.
    GameConfig::setVariable("testingMessage", text);
    startup::PromotionHooks::checkOverlaysWithGameLocation("message");
}

void GameWrapper::showAdvertisement(const std::string& location) {
    debug("show advertisement:" + location);
    log("Calling show advertisment with location: " + location, 0);
    if (onDesktop()) {
        showTestingMessage("Full screen ad called with location:" + kBreak + location + kBreak +
                           kBreak +
                           "The actual ad system used will change over time. We monitor and "
                           "adjust to run the best performing networks.");
        // The desktop stops here, so no advert manager is asked even if one is set.
        return;
    }
    if (const auto& ads = QMGameWrapper::interstitialAdManager)
        ads->showAd(location);
}

void GameWrapper::displayScoreboard(const std::string& id) {
    log("DisplayScoreboard: " + id, 0);
    debug("DisplayScoreboard: " + id);
    if (onDesktop())
        showTestingMessage("Display Leaderboard with id:" + kBreak + id + kBreak + kBreak +
                           "The actual leaderboard system used will vary by environment.");
    else if (gameServicesAPI)
        gameServicesAPI->displayScoreboard(id);
}

void GameWrapper::submitScore(const std::string& id, double score, const std::string& extra) {
    // The log line and the test message further down break their lines in different places, so
    // each is built separately.
    const std::string line = "Submitting score of:" + numberText(score) + kBreak +
                             " with leaderboard id:" + kBreak + id + kBreak +
                             "If you want to display a leaderboard you must call displayScoreboard";
    log(line, 0);
    debug(line);
    if (onDesktop())
        showTestingMessage("Submitting score of:" + numberText(score) + kBreak +
                           " with leaderboard id:" + id + kBreak + kBreak +
                           " If you want to display a leaderboard you must call displayScoreboard");
    else if (gameServicesAPI)
        gameServicesAPI->submitScore(id, score, extra);
}

// The id is stripped once at the top, so the log, the test message and the service all get the
// same form of it.
void GameWrapper::grantAchievement(const std::string& rawId) {
    const std::string id = withoutWhitespace(rawId);
    debug("achievement granted:" + id);
    log("achievement granted:" + id, 0);
    if (onDesktop())
        showTestingMessage("Achievement granted with id:" + kBreak + id + kBreak + kBreak +
                           "The actual achievement system used will vary by environment.");
    else if (gameServicesAPI)
        gameServicesAPI->grantAchievement(id);
}

std::string GameWrapper::getGameServicesName() const {
    return gameServicesAPI ? gameServicesAPI->getName() : "none";
}

// Tells the receivers in a fixed order: the automatic menu advert, the advert manager's end of
// game, the level achievement, the publisher, the newsletter, the advert manager again, the
// overlays, quick launch and last the game services. For "game_end" the advert manager is thus
// called twice, first through gameEnd and later through receiveGameState.
void GameWrapper::reportGameState(const std::string& state) {
    log("Game state is:" + state, 0);
    debug("Game state is:" + state);
    if (state == "main_menu" && GameConfig::getVariable("showAdOnMainMenu") == "true")
        showAdvertisement("main_menu_auto_ad");
    // This is a reference to the shared slot, not a copy, so the second test of it below sees a
    // manager that was set or cleared in between.
    const auto& ads = QMGameWrapper::interstitialAdManager;
    if (state == "game_end" && ads)
        ads->gameEnd();
    // Each finished level asks for the achievement of the same name. On the desktop this shows its
    // test message before the overlays are checked for the state itself.
    if (state == "level_end")
        grantAchievement("level_end");
    if (auto* publisher = publisherRewards())
        publisher->reportGameState(state);
    newsletter::RetentionManager::receiveGameState(state);
    if (ads)
        ads->receiveGameState(state);
    startup::PromotionHooks::checkOverlaysWithGameLocation(state);
    debug("Checking Quicklaunch Manager");
    startup::PromotionHooks::checkQuickLaunchWithGameLocation(state);
    if (gameServicesAPI) {
        debug("Passing the game state to GameServices of:" + gameServicesAPI->getName());
        gameServicesAPI->receiveGameState(state);
    }
    debug("End of receive game state.");
}

// Answers from the device's own list when one could be read, and from the internal ids otherwise.
// The device is asked only while `checkForPackages` is set; later calls reuse the stored result.
// The reference points into this object, so callers should use it at once and not keep it past the
// next read.
const std::vector<std::string>& GameWrapper::packageList() {
    if (!checkForPackages)
        return installedPackages_ ? *installedPackages_ : internalPackageIds_;
    // The flag is cleared before the attempt, so a failed read is not repeated on each call but
    // waits until the flag is set again.
    checkForPackages = false;
    std::optional<std::vector<std::string>> read;
    try {
        read = wrappertools::WrapperTools::getInstalledPackageIDs();
    } catch (const std::exception&) {
        // Told below, as a list that could not be read.
    }
    // An empty list counts as a failed read. Dropping the older list as well makes later calls
    // fall back to the internal ids too.
    if (!read || read->empty()) {
        debug("error getting package");
        installedPackages_.reset();
        return internalPackageIds_;
    }
    // When the device reports the misspelt id, the alias is added beside it, so a lookup under
    // either one succeeds.
    if (std::find(read->begin(), read->end(), MISSPELT_PACKAGE_ID) != read->end())
        read->push_back(PACKAGE_ID_ALIAS);
    installedPackages_ = std::move(read);
    return *installedPackages_;
}

bool GameWrapper::isPackageInstalled(const std::string& packageId) {
    debug("Looking for package:" + packageId);
    const auto& list = packageList();
    // Both lookups below run on the one list fetched above, so a single question reads the device
    // at most once.
    const auto has = [&list](const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    // An id may be given in full or without the common prefix: for "abc" the list is searched for
    // "abc" and then for the prefix followed by "abc".
    if (has(packageId) || has(ALSettings::packagePrefix + packageId)) {
        debug("found it");
        return true;
    }
    debug("not found");
    return false;
}

void GameWrapper::addFakePackageId(const std::string& packageId) {
    // These ids form the fallback list of packageList, so they count only while no device list is
    // held. Repeated ids are kept, which does no harm to a lookup.
    internalPackageIds_.push_back(packageId);
}

void GameWrapper::scheduleLocalNotification(double delaySeconds, const std::string& title,
                                            const std::string& message) {
    // Only the presence of the setting counts, not its value. It sends the notification through
    // the connector and leaves the device's own notifications out.
    const bool publisherMode = ALSettings::getSetting("kbz").has_value();
    debug(std::string("Local notification through ") +
          (publisherMode ? "the publisher connector" : "the device") + ": " + title + " in " +
          numberText(delaySeconds) + " s");
    if (publisherMode) {
        appconnector::Vendamix::getInstance().enableLocalNotificationWithDelay(
            title, message, FacadeArguments::wholeNumber(delaySeconds));
        return;
    }
    auto* host = QMGameWrapper::instance;
    // If the device, the host or its notification object is lacking, the request ends here with
    // only the debug line above to show for it.
    if (!platform::sys::LocalNotifications::isSupported() || !host || !host->localNotifications())
        return;
    auto* loop = platform::runtime::RunLoop::current();
    // The schedule takes a point in time in milliseconds on the run loop's clock, not a delay: 90
    // seconds become now + 90000. Without a loop the clock counts as 0.
    const double now = loop ? loop->now() : 0;
    // Each notification made here carries the same id, which the host's own test notification uses
    // too.
    host->localNotifications()->schedule(
        {QMGameWrapper::TEST_NOTIFICATION_ID, now + delaySeconds * 1000, title, message, "", {}});
}

void GameWrapper::logEvent(const std::string& event, const Value& parameters) {
    debug("GameWrapper::logEvent:: " + event);
    // The connector gets the event's name only. The tracking call below runs in either case and is
    // the one that receives the parameters.
    if (ALSettings::getSetting("kbz"))
        appconnector::Vendamix::getInstance().reportGameEvent(event);
    tracking::TrackingManager::trackCustomEventWithParams(event, parameters);
}

std::string GameWrapper::getDeviceId() {
    try {
        // The id's source may throw; the caller then gets the text "Unknown" instead of an
        // exception.
        return tessid::Tessid::getTessid();
    } catch (const std::exception&) {
        return "Unknown";
    }
}

void GameWrapper::addServiceOperations(std::map<std::string, Operation>& table) {
    // Fetches the service at the time of each call, because the start-up sets `gameServicesAPI`
    // after the app controller, and with it this wrapper, has been made.
    const auto services = [this] { return gameServicesAPI; };
    table["displayScoreboard"] = [this](const List& args) {
        displayScoreboard(FacadeArguments(args).text(0));
        return Value();
    };
    // This and showAchievements go straight to the service, so they show no test message on the
    // desktop and do nothing when no service is set.
    table["hideScoreboard"] = [services](const List&) {
        if (auto s = services())
            s->hideScoreboard();
        return Value();
    };
    // Goes through the method above, which chooses between the desktop's test message and the
    // service.
    table["submitScore"] = [this](const List& args) {
        const FacadeArguments a(args);
        submitScore(a.text(0), a.number(1), a.text(2));
        return Value();
    };
    table["showAchievements"] = [services](const List&) {
        if (auto s = services())
            s->displayAchievements();
        return Value();
    };
    table["grantAchievement"] = [this](const List& args) {
        grantAchievement(FacadeArguments(args).text(0));
        return Value();
    };
    table["hasAchievement"] = [services](const List& args) {
        auto s = services();
        // The test for a service comes first, so without one the answer is false and nothing is
        // called.
        return Value(s && s->hasAchievement(FacadeArguments(args).text(0)));
    };
    table["usingGameServices"] = [this](const List&) { return Value(usingGameServices()); };
    table["getGameServicesName"] = [this](const List&) { return Value(getGameServicesName()); };
}

}  // namespace qmgamewrapper
