// The operations that only pass their arguments on: commands to the host and direct calls of
// the host facade.

#include <stdexcept>

#include "game/dazavirov/BridgeNames.h"
#include "game/dazavirov/DAZaviROV.h"
#include "platform/runtime/Log.h"

namespace dazavirov {

using ::platform::value::Function;
using ::platform::value::Value;

namespace {

// Absent text becomes an empty Value, which stays distinct from empty text and still holds its
// place in the argument list.
Value optionalText(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

}  // namespace

// Like the other commands that go through command(), this throws std::runtime_error without an
// instance or before the host has called containerReady().
void DAZaviROV::requestPause() {
    command(BridgeNames::REQUEST_PAUSE_GAME);
}

void DAZaviROV::requestResume() {
    command(BridgeNames::REQUEST_RESUME_GAME);
}

void DAZaviROV::showMoreGames() {
    command(BridgeNames::REQUEST_SHOW_MORE_GAMES);
}

void DAZaviROV::requestQuit() {
    command(BridgeNames::REQUEST_QUIT_GAME);
}

// Shares its command name with the failure reports of apiCall(). The two differ in the game id:
// this one carries the instance's own, the reports carry "failed".
void DAZaviROV::log(const std::string& message) {
    command(BridgeNames::LOG, {message});
}

void DAZaviROV::changeProfile() {
    command(BridgeNames::CHANGE_PROFILE);
}

void DAZaviROV::setFrameRate(double frameRate) {
    command(BridgeNames::SET_FRAME_RATE, {frameRate});
}

void DAZaviROV::setStageQuality(const std::string& quality) {
    command(BridgeNames::SET_STAGE_QUALITY, {quality});
}

void DAZaviROV::showLeaderboard(const std::string& name) {
    command(BridgeNames::SHOW_LEADER_BOARD, {name});
}

// The arguments are positional, x before y, as the list carries no names.
void DAZaviROV::showAd(double x, double y) {
    command(BridgeNames::SHOW_AD, {x, y});
}

void DAZaviROV::removeAd() {
    command(BridgeNames::REMOVE_AD);
}

void DAZaviROV::showNextAd() {
    command(BridgeNames::SHOW_NEXT_AD);
}

// Delegates to the instance method so that both spellings send the same command; getInstance()
// supplies the check for a live bridge.
void DAZaviROV::openAppPurchasePage(const std::string& packageId) {
    getInstance().openAppPurchagePage(packageId);
}

// Uses send() with its own gameId_, because it already runs on an instance and need not look one
// up.
void DAZaviROV::openAppPurchagePage(const std::string& packageId) {
    send(BridgeNames::OPEN_APP_PURCHASE_PAGE, gameId_, {packageId});
}

void DAZaviROV::customCommand(const std::string& commandText) {
    command(BridgeNames::CUSTOM_COMMAND, {commandText});
}

void DAZaviROV::submitStat(const std::string& name, int32_t value, bool showLeaderboard,
                           const std::string& statType) {
    // The type is compared by content and checked before anything is sent, so a wrong one throws
    // std::invalid_argument whether or not the container is ready.
    if (statType != STAT_TYPE_MAX && statType != STAT_TYPE_MIN && statType != STAT_TYPE_REPLACE)
        throw std::invalid_argument(
            "Invalid stat type.  Valid types are DAZaviROV.STAT_TYPE_MIN, "
            "DAZaviROV.STAT_TYPE_MAX, DAZaviROV.STAT_TYPE_REPLACE");
    // With the defaults, submitStat("score", 10) sends the list "score", 10, true, "max".
    send(BridgeNames::RECEIVE_STAT, gameId_, {name, value, showLeaderboard, statType});
}

// From here on the operations are direct calls. They need an instance but not a finished
// handshake, and an operation the host does not offer is skipped silently.
void DAZaviROV::reportGameState(const std::string& state) {
    callHost("reportGameState", {state});
}

// The host knows this operation as "showAdvertisement". Both texts are sent even when left at
// their empty defaults, so the argument count stays at two.
void DAZaviROV::show3rdPartyAd(const std::string& location, const std::string& extra) {
    callHost("showAdvertisement", {location, extra});
}

// An omitted location still reaches the host as empty text, not as a missing argument.
void DAZaviROV::chartBoostShowInterstitial(const std::string& location) {
    callHost("chartBoostShowInterstitial", {location});
}

void DAZaviROV::chartBoostShowMoreApps() {
    callHost("chartBoostShowMoreApps", {});
}

void DAZaviROV::initChartBoost(const std::string& appId, const std::string& appSignature) {
    callHost("initChartBoost", {appId, appSignature});
}

void DAZaviROV::displayScoreboard(const std::string& leaderboardId) {
    callHost("displayScoreboard", {leaderboardId});
}

void DAZaviROV::hideScoreboard() {
    callHost("hideScoreboard", {});
}

// Goes to the facade, not through the container callback as submitStat() does, and takes a
// fractional score without a stat type.
void DAZaviROV::submitScore(const std::string& leaderboardId, double score,
                            const std::string& extra) {
    callHost("submitScore", {leaderboardId, score, extra});
}

void DAZaviROV::grantAchievement(const std::string& achievementId) {
    callHost("grantAchievement", {achievementId});
}

void DAZaviROV::showAchievements() {
    callHost("showAchievements", {});
}

// When the operation is missing or throws, the answer is whatever asBool() makes of an empty
// Value; the caller cannot tell this from a real reply.
bool DAZaviROV::hasAchievement(const std::string& achievementId) {
    return callHost("hasAchievement", {achievementId}).asBool();
}

bool DAZaviROV::usingGameServices() {
    return callHost("usingGameServices", {}).asBool();
}

// Nothing is returned when the host gives no text, which covers a missing operation as well as a
// failed one.
std::optional<std::string> DAZaviROV::getGameServicesName() {
    return textResult(callHost("getGameServicesName", {}));
}

bool DAZaviROV::isPackageInstalled(const std::string& packageId) {
    // Checked here as well as in callHost(), so that without an instance the call throws before it
    // writes the log line.
    getInstance();
    ::platform::runtime::Log::debug("[DAZaviROV] Checking if package is installed: " + packageId);
    return callHost("isPackageInstalled", {packageId}).asBool();
}

std::optional<std::string> DAZaviROV::getFilePath(const std::string& fileName) {
    return textResult(callHost("getFilePath", {fileName}));
}

// An unset result and empty text stay apart: textResult() drops just what is not text.
std::optional<std::string> DAZaviROV::getConfigVariable(const std::string& varName) {
    return textResult(callHost("getConfigVariable", {varName}));
}

void DAZaviROV::scheduleLocalNotification(double delaySeconds, const std::string& title,
                                          const std::string& message) {
    callHost("scheduleLocalNotification", {delaySeconds, title, message});
}

void DAZaviROV::shareText(const std::string& title, const std::string& body) {
    callHost("shareText", {title, body});
}

// The picture is passed on as the Value it came as, with no conversion on the way.
void DAZaviROV::shareImage(const Value& picture, const std::string& title,
                           const std::string& body) {
    callHost("shareImage", {picture, title, body});
}

// The parameters travel as one Value in second place; they are not spread over the argument list.
void DAZaviROV::logEvent(const std::string& eventName, const Value& params) {
    callHost("logEvent", {eventName, params});
}

void DAZaviROV::showMorePocketChangeGames() {
    callHost("showMorePocketChangeGames", {});
}

bool DAZaviROV::isRewardedVideoAvailable(const std::string& videoType,
                                         const std::string& videoTitle,
                                         const std::string& bonusOffer,
                                         const std::string& bonusConfirmation) {
    // The check comes before callHost(), so an unknown type throws std::invalid_argument even
    // without an instance. Called with no arguments, the method passes "standard" and three times
    // "replace".
    if (videoType != REWARD_VIDEO_STANDARD && videoType != REWARD_VIDEO_ACHIEVEMENT &&
        videoType != REWARD_VIDEO_HELP)
        throw std::invalid_argument(
            "Vide type:" + videoType +
            " is invalid.  It must be DAZaviROV.REWARD_VIDEO_STANDARD, "
            "DAZaviROV.REWARD_VIDEO_ACHIEVEMENT or videoType!=DAZaviROV.REWARD_VIDEO_HELP");
    return callHost("isRewardedVideoAvailable",
                    {videoType, videoTitle, bonusOffer, bonusConfirmation})
        .asBool();
}

// Hands the video type over without the check of the unfiltered form. The list has two entries
// even without a filter, the second then being an empty Value.
bool DAZaviROV::isRewardedVideoAvailableFiltered(const std::string& videoType,
                                                 const std::optional<std::string>& filterName) {
    return callHost("isRewardedVideoAvailableFiltered", {videoType, optionalText(filterName)})
        .asBool();
}

void DAZaviROV::requestRewardedVideo() {
    callHost("requestRewardedVideo", {});
}

// Encodes a missing filter in the same way as the availability query, so both calls describe the
// same choice to the host.
void DAZaviROV::requestRewardedVideoFiltered(const std::string& videoType,
                                             const std::optional<std::string>& filterName) {
    callHost("requestRewardedVideoFiltered", {videoType, optionalText(filterName)});
}

void DAZaviROV::customOptIn(bool optIn) {
    callHost("customOptIn", {optIn});
}

void DAZaviROV::customOptInFiltered(bool optIn, const std::string& filterName) {
    callHost("customOptInFiltered", {optIn, filterName});
}

// The host may keep the function beyond the call. The guard makes it do nothing after dispose(),
// and an empty function is passed as an empty Value.
void DAZaviROV::supplyRewardUI(const Function& showFunction) {
    callHost("supplyRewardUI", {guarded(showFunction)});
}

// The guard belongs to the connection at the time of this call, so a game has to register its
// function again after a new create().
void DAZaviROV::listenForCurrencyEvent(const Function& currencyFunction) {
    callHost("listenForCurrencyEvent", {guarded(currencyFunction)});
}

void DAZaviROV::showCurrencyOffer() {
    callHost("showCurrencyOffer", {});
}

void DAZaviROV::initPocketChange(const std::string& id) {
    callHost("initPocketChange", {id});
}

void DAZaviROV::showRewardScreen() {
    callHost("showRewardScreen", {});
}

void DAZaviROV::showShopScreen() {
    callHost("showShopScreen", {});
}

// Both texts are required here, unlike in show3rdPartyAd(), where they default to empty.
void DAZaviROV::showRewardsOverlay(const std::string& location, const std::string& extra) {
    callHost("showRewardsOverlay", {location, extra});
}

void DAZaviROV::hideRewardsOverlay() {
    callHost("hideRewardsOverlay", {});
}

}  // namespace dazavirov
