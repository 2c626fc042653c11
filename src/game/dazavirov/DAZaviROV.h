#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/dazavirov/CoinsAPI.h"
#include "game/dazavirov/ConfigAPI.h"
#include "game/dazavirov/GamedataAPI.h"
#include "game/dazavirov/InsightsAPI.h"
#include "game/dazavirov/ListenerContainer.h"
#include "platform/events/EventDispatcher.h"
#include "platform/value/Value.h"

namespace dazavirov {

/// The game's end of the bridge to the host shell: one instance per loaded game module, made
/// by create(). The game talks to the host through the class-wide operations, which all fail
/// before create() and after the host's disposal; listeners go on the instance.
///
/// Operations that exist class-wide and on the instance are static members, reachable through
/// the instance too (`api.requestPause()`); the instance-only ones are members.
class DAZaviROV final : public ::platform::events::EventDispatcher {
public:
    static constexpr const char* VERSION = "0.4";
    static constexpr const char* STAT_TYPE_MIN = "min";
    static constexpr const char* STAT_TYPE_MAX = "max";
    static constexpr const char* STAT_TYPE_REPLACE = "replace";
    static constexpr const char* GAMESTATE_MAIN_MENU = "main_menu";
    static constexpr const char* GAMESTATE_LEVEL_SELECT = "level_select";
    static constexpr const char* GAMESTATE_PLAYING = "playing";
    static constexpr const char* GAMESTATE_LEVEL_END = "level_end";
    static constexpr const char* GAMESTATE_GAME_END = "game_end";
    static constexpr const char* REWARD_VIDEO_STANDARD = "standard";
    static constexpr const char* REWARD_VIDEO_ACHIEVEMENT = "achievement";
    static constexpr const char* REWARD_VIDEO_HELP = "help";

    // The class-wide fields are defined out of line on purpose: the compiler makes inline
    // static members process-wide unique symbols, which two loads of the game module would
    // share, and which keep the loader from ever unloading it.

    /// Written by the host: the platform name of its store context.
    static std::string platform;
    static std::string playerName;
    /// Written by the host: a record of the operations the game calls by name.
    static ::platform::value::Value wrapperAPI;
    /// Written by the game: true sends the device Back key to the game as a message.
    static bool gameHandlesBackButton;
    /// Made anew by each create().
    static std::unique_ptr<ConfigAPI> config;
    static std::unique_ptr<GamedataAPI> gamedata;
    static const CoinsAPI coins;
    static const InsightsAPI insights;

    /// Makes the one instance. The bridge keeps nothing of the stage.
    static DAZaviROV& create(::platform::events::EventDispatcher& stage, const std::string& gameId);
    static DAZaviROV& getInstance();
    /// Whether create() has made the bridge and dispose() has not ended it since.
    static bool exists();
    /// The game's side of the handshake; acts once.
    static void gameReady();

    /// Registers on the instance and records the listener for the host's disposal.
    static void addEventListener(const std::string& type, const ListenerRef& listener,
                                 bool useCapture = false, int priority = 0,
                                 bool useWeakReference = false);
    /// Wraps a function as a listener the game can later remove by identity.
    static ListenerRef listener(::platform::events::Listener fn);

    // Entry points of the host, exported under the names "__containerReady",
    // "__onContainerMessage" and "__dispose".
    static void containerReady(const ::platform::value::Value& callback);
    static void onContainerMessage(const std::string& type,
                                   const ::platform::value::List& parameters);
    static void dispose();

    // Commands, game to host.
    static void requestPause();
    static void requestResume();
    static void showMoreGames();
    static void requestQuit();
    static void log(const std::string& message);
    static void changeProfile();
    static void setFrameRate(double frameRate);
    static void setStageQuality(const std::string& quality);
    static void showLeaderboard(const std::string& name);
    static void showAd(double x, double y);
    static void removeAd();
    static void showNextAd();
    static void openAppPurchasePage(const std::string& packageId);
    static void customCommand(const std::string& command);

    // Direct calls of the host facade.
    static void reportGameState(const std::string& state);
    static void show3rdPartyAd(const std::string& location = "", const std::string& extra = "");
    static void chartBoostShowInterstitial(const std::string& location = "");
    static void chartBoostShowMoreApps();
    static void initChartBoost(const std::string& appId, const std::string& appSignature);
    static void displayScoreboard(const std::string& leaderboardId);
    static void hideScoreboard();
    static void submitScore(const std::string& leaderboardId, double score,
                            const std::string& extra);
    static void grantAchievement(const std::string& achievementId);
    static void showAchievements();
    static bool hasAchievement(const std::string& achievementId);
    static bool usingGameServices();
    static std::optional<std::string> getGameServicesName();
    static bool isPackageInstalled(const std::string& packageId);
    static std::optional<std::string> getFilePath(const std::string& fileName);
    static std::optional<std::string> getConfigVariable(const std::string& varName);
    static void scheduleLocalNotification(double delaySeconds, const std::string& title,
                                          const std::string& message);
    static void shareText(const std::string& title, const std::string& body);
    /// The picture goes to the host as the host facade expects it.
    static void shareImage(const ::platform::value::Value& picture, const std::string& title,
                           const std::string& body);
    static void logEvent(const std::string& eventName, const ::platform::value::Value& params);
    static void showMorePocketChangeGames();
    static bool isRewardedVideoAvailable(const std::string& videoType = REWARD_VIDEO_STANDARD,
                                         const std::string& videoTitle = "replace",
                                         const std::string& bonusOffer = "replace",
                                         const std::string& bonusConfirmation = "replace");
    static bool isRewardedVideoAvailableFiltered(const std::string& videoType,
                                                 const std::optional<std::string>& filterName = {});
    static void requestRewardedVideo();
    static void requestRewardedVideoFiltered(const std::string& videoType,
                                             const std::optional<std::string>& filterName = {});
    static void customOptIn(bool optIn);
    static void customOptInFiltered(bool optIn, const std::string& filterName);
    static void supplyRewardUI(const ::platform::value::Function& showFunction);
    static void listenForCurrencyEvent(const ::platform::value::Function& currencyFunction);
    static void showCurrencyOffer();
    static void initPocketChange(const std::string& id);
    static void showRewardScreen();
    static void showShopScreen();
    static void showRewardsOverlay(const std::string& location, const std::string& extra);
    static void hideRewardsOverlay();

    // Instance only.
    bool isContainerReady() const;
    const std::string& gameId() const { return gameId_; }
    void submitStat(const std::string& name, int32_t value, bool showLeaderboard = true,
                    const std::string& statType = STAT_TYPE_MAX);
    /// The instance's spelling of openAppPurchasePage.
    void openAppPurchagePage(const std::string& packageId);
    /// Unregisters and drops every equal record.
    void removeEventListener(const std::string& type, const ListenerRef& listener,
                             bool useCapture = false);
    /// Unregisters and keeps the records.
    void removeSuperListener(const std::string& type, const ListenerRef& listener,
                             bool useCapture = false);
    /// True while a listener of that type is registered, captured ones included.
    bool hasListenerOfType(const std::string& type) const;
    /// The recorded listeners, oldest first.
    const std::vector<ListenerContainer>& listenerRecords() const { return records_; }

private:
    friend class CoinsAPI;
    friend class GamedataAPI;
    friend class InsightsAPI;

    struct Registration {
        std::string type;
        std::weak_ptr<const ::platform::events::Listener> listener;
        bool useCapture;
        ::platform::events::ListenerHandle handle;
    };

    explicit DAZaviROV(std::string gameId);

    static void command(const std::string& name, ::platform::value::List args = {});
    static void send(const std::string& name, const std::string& gameId,
                     ::platform::value::List args);
    static void completeHandshake();
    static ::platform::value::Value apiCall(const std::string& name,
                                            const ::platform::value::List& args);
    static ::platform::value::Value callHost(const std::string& name,
                                             const ::platform::value::List& args);
    static std::optional<std::string> textResult(const ::platform::value::Value& result);
    static ::platform::value::Value guarded(const ::platform::value::Function& callback);

    void addListener(const std::string& type, const ListenerRef& listener, bool useCapture,
                     int priority, bool useWeakReference);
    Registration* findRegistration(const std::string& type, const ListenerRef& listener,
                                   bool useCapture);
    void disposeListeners();

    static std::shared_ptr<DAZaviROV> instance_;
    static bool gameReady_;
    static bool containerReady_;
    static ::platform::value::Value containerCallback_;
    /// Counts disposals, so that callbacks handed to the host before one do nothing after it.
    static uint64_t connection_;

    std::string gameId_;
    std::vector<ListenerContainer> records_;
    std::vector<Registration> registrations_;
};

}  // namespace dazavirov
