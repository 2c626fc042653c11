/*
 * Gives game code one object for ads, notifications, game events, multiplayer and app information,
 * without exposing the native extension behind them. Operations that return void report no
 * outcome, the optional ones use an empty result for a missing answer, and the bool and integer
 * ones fall back to false and 0. What happens later, such as an ad being dismissed, arrives as a
 * status event, so a target should be set through setEventDispatcher before an operation whose
 * outcome matters. The private helpers share the one extension context, and the only other state
 * is the weak link to the target.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/ext/ContextSlot.h"
#include "platform/ext/StatusEvent.h"
#include "platform/value/Value.h"

namespace appconnector {

/// The publisher's ad connector: a thin facade over its native extension, in which every
/// operation is one native call of the same name with the same arguments in order. Without
/// the extension each operation makes no call and gives its fallback (nothing, false, none,
/// 0). The extension's status reports are re-dispatched as VendamixEvents on the target set
/// by setEventDispatcher, never on the connector itself.
class Vendamix : public platform::events::EventDispatcher {
public:
    // Selects the native extension when the context is made; it has to match the id under which
    // that extension is registered.
    static constexpr const char* EXTENSION_ID = "com.kbz.appconnector";

    /// The one connector, made on the first call.
    static Vendamix& getInstance();

    /// Where status events go from now on; held weakly, so a target that went away drops them.
    void setEventDispatcher(std::weak_ptr<platform::events::EventDispatcher> eventDispatcher);
    // Called by the status listener that the constructor installs. It is public, so a status can
    // also be fed in directly, and it then takes the same path to the target.
    void handleStatusEvent(const platform::ext::StatusEvent& event);

    void showInterstitialAd();

    // The success, helper and neutral groups below offer matching operations under separate native
    // names, so a change to one group's arguments doesn't carry over to the others. The second
    // argument is passed on as plain text; it is not parsed or checked as JSON on this side.
    void setSuccessAdsVars(const std::string& strNetwork, const std::string& strJsonVars);
    void setHelperAdsVars(const std::string& strNetwork, const std::string& strJsonVars);
    void setNeutralAdsVars(const std::string& strNetwork, const std::string& strJsonVars);
    void loadSuccessAd(const std::string& strAchievement, const std::string& strReward,
                       bool useGameGUI);
    void loadHelperAd(const std::string& strCaption, const std::string& strEnticementText,
                      const std::string& strReward, const std::string& strButtonLabel,
                      bool useGameGUI);
    void loadNeutralAd(const std::string& strCaption, const std::string& strBody, bool useGameGUI);
    // An empty optional for filterName is sent as null, which is not the same as an empty string.
    // The filter's name is the one used with filterSuccessAds.
    void showSuccessAd(const std::string& tag, const std::optional<std::string>& filterName);
    void showHelperAd(const std::string& tag, const std::optional<std::string>& filterName);
    void showNeutralAd(const std::string& tag, const std::optional<std::string>& filterName);
    void filterSuccessAds(const std::string& filterName, const std::string& filterKeywords);
    void filterHelperAds(const std::string& filterName, const std::string& filterKeywords);
    void filterNeutralAds(const std::string& filterName, const std::string& filterKeywords);
    // An empty result covers three cases alike: no extension, a failed call and a null answer. The
    // other name, type and tags getters behave the same.
    std::optional<std::string> getSuccessAdNetworkName(
        const std::optional<std::string>& filterName);
    std::optional<std::string> getHelperAdNetworkName(const std::optional<std::string>& filterName);
    std::optional<std::string> getNeutralAdNetworkName(
        const std::optional<std::string>& filterName);
    std::optional<std::string> getSuccessAdNetworkType(
        const std::optional<std::string>& filterName);
    std::optional<std::string> getHelperAdNetworkType(const std::optional<std::string>& filterName);
    std::optional<std::string> getNeutralAdNetworkType(
        const std::optional<std::string>& filterName);
    std::optional<std::string> getSuccessAdNetworkTags(
        const std::optional<std::string>& filterName);
    std::optional<std::string> getHelperAdNetworkTags(const std::optional<std::string>& filterName);
    std::optional<std::string> getNeutralAdNetworkTags(
        const std::optional<std::string>& filterName);
    // False may also mean that the question could not be put to the native side, so it is no proof
    // that the ad lacks an interface of its own.
    bool doesSuccessAdProvideGUI(const std::optional<std::string>& filterName);
    bool doesHelperAdProvideGUI(const std::optional<std::string>& filterName);
    bool doesNeutralAdProvideGUI(const std::optional<std::string>& filterName);
    void setSuccessAdsAutoMode(const std::string& strSuccessAchievement,
                               const std::string& strSuccessReward, bool useGameGUI);
    void setHelperAdsAutoMode(const std::string& strHelperCaption,
                              const std::string& strHelperEnticementText,
                              const std::string& strHelperReward,
                              const std::string& strHelperButtonLabel, bool useGameGUI);
    void setNeutralAdsAutoMode(const std::string& strNeutralCaption,
                               const std::string& strNeutralBody, bool useGameGUI);
    void rewardedAdSetupComplete();

    void reportAchievement(const std::string& achievementName);
    void promptIncentive(const std::string& incentiveName, const std::string& incentiveText);
    // Asks the native side afresh on each call; nothing about incentives is remembered here.
    bool isIncentiveRewardGranted(const std::string& incentiveName);
    void reportAttribution(const std::string& vendor, const std::string& userType);

    void showMoreGames();
    void showNewsletter();
    void showPlumCrestGames();
    void suspendAdsForHours(int32_t hours);
    // Readiness is queried, not enforced: showOfferwall goes to the native side without looking at
    // this answer, and showSpecialOffer does the same with isSpecialOfferReady.
    bool isOfferwallReady();
    bool isSpecialOfferReady();
    void showOfferwall();
    void showSpecialOffer(const std::string& grantedReward);

    void enableLocalNotification(const std::string& message);
    void enableLocalNotificationWithDelay(const std::string& title, const std::string& message,
                                          int32_t delaySeconds);
    void disableLocalNotification();
    // Availability and enablement are two separate native questions. Neither answer is cached, and
    // the enabling and disabling calls don't consult them.
    bool arePushNotificationsAvailable();
    bool arePushNotificationsEnabled();
    void setPushNotificationsChannel(const std::string& channel);
    void disablePushNotifications();
    void enablePushNotifications();

    // Screen names aren't stacked or paired on this side; leaveGameScreen carries no name, so it
    // can't say which screen is being left.
    void enterGameScreen(const std::string& name, bool allowOverlays);
    void leaveGameScreen();
    void reportGameEvent(const std::string& eventName);
    void reportGameEventWithValue(const std::string& eventName, const std::string& valueName,
                                  int32_t valueData);

    void showMultiplayerWall();
    void cancelMultiplayerGame();
    // Takes the score as a plain number and keeps no copy, so completeMultiplayerGame must be
    // given the final score again.
    void updateMultiplayerScore(int32_t score);
    void completeMultiplayerGame(int32_t score);

    bool isAdOverlayReady();
    /// The box as fractions of the screen (left, top, right, bottom).
    void showAdOverlay(double x1, double y1, double x2, double y2, int32_t nAnimDuration,
                       bool bShowRectangle);
    void advanceAdOverlay();
    void hideAdOverlay(int32_t nAnimDuration);

    void executeCommand(const std::string& command, const std::string& parameters);
    void logMessage(const std::string& module, const std::string& message);
    // Gives a value only if the native answer is text; getAppVersionName follows the same rule.
    std::optional<std::string> getMarket();
    std::optional<std::string> getAppVersionName();
    // Returns 0 when there is no integer answer, so 0 can't be told apart from a real version code
    // of 0.
    int32_t getAppVersionCode();

private:
    Vendamix();

    /// The native answer; none without the extension or when the call fails.
    std::optional<platform::value::Value> call(const std::string& name,
                                               platform::value::List args = {});
    // For operations whose answer doesn't matter; a failure goes unnoticed by the caller.
    void run(const std::string& name, platform::value::List args = {});
    // Has no default for args, unlike its siblings, so each text query has to spell out its
    // argument list.
    std::optional<std::string> textOf(const std::string& name, platform::value::List args);
    bool flag(const std::string& name, platform::value::List args = {});

    // Declared before mEventDispatcher and so destroyed after it. Its get() may return null, which
    // call tests before each use.
    platform::ext::ContextSlot context_;
    // The link doesn't keep the target alive; whoever sets it must hold a shared_ptr for as long
    // as events are wanted.
    std::weak_ptr<platform::events::EventDispatcher> mEventDispatcher;
};

}  // namespace appconnector
