#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/IGameServicesAPI.h"
#include "host/qmgamewrapper/advertbox/InGameAd.h"
#include "host/qmgamewrapper/gamehost/ApiProxy.h"
#include "host/qmgamewrapper/gamehost/GameCallbacks.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "host/qmgamewrapper/gamehost/LocalLoader.h"
#include "host/qmgamewrapper/gamehost/Signaller.h"
#include "platform/classic/Matrix.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/Stage.h"
#include "platform/classic/TextBox.h"
#include "platform/events/ListenerHandle.h"
#include "platform/runtime/RunLoop.h"
#include "platform/value/Value.h"

namespace qmgamewrapper {

namespace controllers {
class AppController;
}
namespace adservices {
class IPublisherRewardManager;
}

/// The host's owner of the hosted game: shows the splash, loads the game module into a code
/// domain of its own, connects the bridge, relays the app's messages to the game, answers the
/// game's commands and direct calls, and unloads the game again.
class GameWrapper {
public:
    using LogFn = std::function<void(const std::string& message, int level)>;
    using Operation = std::function<platform::value::Value(const platform::value::List&)>;

    static constexpr double SPLASH_DURATION = 3000;
    static constexpr const char* GAME_URL = "game.clip";
    static constexpr const char* SPLASH_URL = "qmSplashAnim.dat";
    /// The game module's bridge class.
    static constexpr const char* API_CLASS = "dazavirov.DAZaviROV";

    static constexpr const char* CONTAINER_CONTAINER_READY = "qmwContainerReady";
    static constexpr const char* CONTAINER_GAME_PAUSING = "qmwGamePausing";
    static constexpr const char* CONTAINER_GAME_RESUMED = "qmwGameResumed";
    static constexpr const char* CONTAINER_MORE_GAMES_SHOWING = "qmwMoreGamesShowing";
    static constexpr const char* CONTAINER_MORE_GAMES_DISMISSED = "qmwMoreGamesDismissed";
    static constexpr const char* CONTAINER_GAME_QUITTING = "qmwGameQuitting";
    static constexpr const char* CONTAINER_BACK_BUTTON_PRESSED = "qmUserPressedBackButton";
    static constexpr const char* CONTAINER_PROFILE_CHANGED = "qmProfileChanged";
    static constexpr const char* CMD_SET_PLATFORM = "qmSetPlatform";
    static constexpr const char* CMD_REWARD_VIDEO_COMPLETE = "rewardVideoComplete";
    static constexpr const char* CMD_REWARD_VIDEO_FAIL = "rewardVideoFail";
    static constexpr const char* CMD_REWARD_VIDEO_DISMISSED = "rewardVideoDismissed";
    static constexpr const char* CMD_SCORE_SUBMIT_SUCCESS = "qmScoreSubmitSuccess";
    static constexpr const char* CMD_SCORE_SUBMIT_FAILED = "qmScoreSubmitFailed";
    static constexpr const char* CMD_INTERSTITIAL_DISMISSED = "interstitialDismissed";
    static constexpr const char* CMD_INTERSTITIAL_FAILED = "interstitialFailed";
    static constexpr const char* CMD_PAUSE_GAME = "qmRequestPauseGame";
    static constexpr const char* CMD_RESUME_GAME = "qmRequestResumeGame";
    static constexpr const char* CMD_SHOW_MORE_GAMES = "qmRequestShowMoreGames";
    static constexpr const char* CMD_GAME_READY = "qmGameReady";
    static constexpr const char* CMD_QUIT_GAME = "qmRequestQuitGame";
    static constexpr const char* CMD_RECEIVE_STAT = "qmReceiveStat";
    static constexpr const char* CMD_LOG = "qmLog";
    static constexpr const char* CMD_SHOW_LEADERBOARD = "qmShowLeaderBoard";
    static constexpr const char* CMD_CHANGE_PROFILE = "qmChangeProfile";
    static constexpr const char* CMD_UNLOCK_ACHIEVEMENT = "qmUnlockAchievement";
    static constexpr const char* CMD_SHOW_AD = "qmShowAd";
    static constexpr const char* CMD_SHOW_AD_OVERLAY = "qmShowAdOverlay";
    static constexpr const char* CMD_REMOVE_AD = "qmRemoveAd";
    static constexpr const char* CMD_SHOW_NEXT_AD = "qmShowNextAd";
    static constexpr const char* CMD_GET_INSTALLED_APPS = "qmGetInstalledApps";
    static constexpr const char* CMD_OPEN_APP_PURCHASE_PAGE = "openAppPurchasePage";
    /// The path, under the context's more-games site, of the second catalogue of games.
    static constexpr const char* SECOND_MORE_GAMES_PATH = "pocketchange/";
    /// The advert box pairs an interstitial with itself at most once in this time.
    static constexpr double PAIRED_AD_INTERVAL_MS = 45000;
    static constexpr const char* PAIRED_AD_LOCATION = "synced with internall 300x250";
    /// A misspelt package id of one of the maker's apps, as some devices list it, and its
    /// right spelling.
    static constexpr const char* MISSPELT_PACKAGE_ID = "com.tembrik.glimerfold";
    static constexpr const char* PACKAGE_ID_ALIAS = "com.tembrik.glimmerfold";
    /// The text shown on the stage when the game cannot be loaded.
    static constexpr const char* LOAD_FAILED_MESSAGE =
        "The game could not be started. Please close the app and try again.";

    GameWrapper(gamehost::HostDisplay& display, platform::classic::Rect screenRect,
                std::shared_ptr<AppContext> context,
                controllers::AppController* appController = nullptr);
    ~GameWrapper();
    GameWrapper(const GameWrapper&) = delete;
    GameWrapper& operator=(const GameWrapper&) = delete;

    void loadGame(const std::string& url);
    /// Sends a container message; dropped while there is no bridge link.
    void notifyGame(const std::string& type);
    /// Throws std::logic_error "apiProxy is null" without a link.
    void sendPlatformToGame(std::shared_ptr<AppContext> context);
    /// Unloads the game. Asked from inside one of the game's own commands, it runs once that
    /// command has returned, so no game code is on the stack while its module goes.
    void shutdownGame();
    void onDSOReady();
    void onDSOFailed();
    /// Opens another app's store page: the context's direct link of the package, else its
    /// default store-page link, or the more-games page where the store has no such service.
    void onOpenAppPurchasePage(const std::string& packageId);

    /// The host's command callback: the host's own handling, then the signaller.
    void onGameApiEvent(const std::string& command, const std::string& gameId,
                        const platform::value::List& args);
    /// The operations the game calls by name: exactly the facade table's names.
    platform::value::Value facade();

    /// The facade's operations with logic of their own.
    void reportGameState(const std::string& state);
    void showAdvertisement(const std::string& location);
    void displayScoreboard(const std::string& id);
    void submitScore(const std::string& id, double score, const std::string& extra);
    void grantAchievement(const std::string& id);
    bool usingGameServices() const { return gameServicesAPI != nullptr; }
    std::string getGameServicesName() const;
    bool isPackageInstalled(const std::string& packageId);
    void addFakePackageId(const std::string& packageId);
    void scheduleLocalNotification(double delaySeconds, const std::string& title,
                                   const std::string& message);
    void coinsInit(const std::string& appId, int32_t gameId);
    static std::string getDeviceId();
    void logEvent(const std::string& event, const platform::value::Value& parameters);

    /// Whether the game asked for the Back key (false without a link).
    bool gameHandlesBackButton() const;

    platform::classic::Stage& stage;
    std::shared_ptr<AppContext> context;
    /// The owning controller; null for a game host made on its own.
    controllers::AppController* appController;
    std::shared_ptr<urlHandlers::IURLHandler> urlHandler;
    gamehost::Signaller signaller;
    LogFn log;
    std::string gameURL;
    bool showingSplash = false;
    std::shared_ptr<platform::classic::Group> splash;
    std::shared_ptr<platform::classic::ShapeNode> splashBg;
    bool splashComplete = false;
    std::shared_ptr<gamehost::LocalLoader> gameLoader;
    std::optional<gamehost::ApiProxy> apiProxy;
    /// The game services; set by the host's start-up before the controller starts.
    std::shared_ptr<IGameServicesAPI> gameServicesAPI;
    /// Stops (false) and starts (true) the rewards provider's award timer around the game's
    /// pause; empty without that provider.
    std::function<void(bool on)> toggleAwardTimer;
    bool dsoReady = false;
    bool checkForPackages = true;
    /// The advert box the game asked for last, until it asks to remove it or goes.
    std::unique_ptr<advertbox::InGameAd> inGameAd;

private:
    void loadAndShowSplash();
    void onSplashLoaded();
    void onSplashComplete();
    void removeSplash();
    void startLoadGame();
    void onGameLoaded();
    void onGameLoadError(const std::string& text);
    /// An error that escaped while the game runs: logged, and the game goes on.
    void onGameError(const std::string& message, const std::string& stackTrace);
    void writeConfigFlags(const platform::module::ModuleClass& api);
    void showLoadFailure();
    void unload();
    /// "qmShowAd": a new advert box at the game's point (x, y) of the stage.
    void showInGameAd(const platform::value::List& args);
    void shutdownInGameAd();
    void debug(const std::string& line) const;
    using GameDataSend = std::function<void(apis::QMGameDataAPI::Callback onSuccess,
                                            apis::QMGameDataAPI::Callback onError)>;
    /// A server call for the game whose two callbacks are the arguments at `first` and after
    /// it: they are held until the outcome, one of them is called once, or both are dropped
    /// with the game.
    platform::value::Value serverCall(const platform::value::List& args, size_t first,
                                      const GameDataSend& send);

    /// The desktop's stand-in for a full-screen service: the text in an overlay.
    void showTestingMessage(const std::string& text);
    bool onDesktop() const;
    /// The list the device reports, read again after each deactivation; the fallback list
    /// when it cannot be read.
    const std::vector<std::string>& packageList();
    /// Milliseconds on the app's clock, from the game host's making.
    double appClock() const;
    /// The reward slot's publisher operations in publisher mode; null otherwise.
    adservices::IPublisherRewardManager* publisherRewards() const;
    void onCustomCommand(const std::string& text);
    void onPauseRequest(bool pause);
    void onAdBoxCommand(const std::string& command, const platform::value::List& args);
    void addServiceOperations(std::map<std::string, Operation>& table);
    void addRewardOperations(std::map<std::string, Operation>& table);
    void addCoinOperations(std::map<std::string, Operation>& table);

    gamehost::HostDisplay& display_;
    platform::classic::Rect screenRect_;
    std::vector<std::string> internalPackageIds_;
    std::optional<std::vector<std::string>> installedPackages_;
    double lastAdShown_ = -50000;
    double createdAt_ = 0;
    std::string coinsAppId_;
    int32_t coinsGameId_ = 0;
    gamehost::GameCallbacks callbacks_;
    platform::runtime::LoopHandle timeOutReference_;
    platform::runtime::LoopHandle splashLoad_;
    platform::runtime::LoopHandle deferredUnload_;
    platform::events::ScopedListeners loaderListeners_;
    std::shared_ptr<platform::classic::TextBox> failureMessage_;
    int commandDepth_ = 0;
    // Tells the module's callbacks that this host is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qmgamewrapper
