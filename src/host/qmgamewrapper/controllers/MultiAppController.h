#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/qmgamewrapper/advertbox/InGameAd.h"
#include "host/qmgamewrapper/commands/GameLauncher.h"
#include "host/qmgamewrapper/controllers/AppController.h"
#include "host/qmgamewrapper/controllers/LauncherChildName.h"
#include "host/qmgamewrapper/controllers/PlayerNameField.h"
#include "host/qmgamewrapper/reviews/WebViewReviews.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::controllers {

/// The controller of a launcher build (setting `mod` "multi"): it shows the launcher movie,
/// gives its parts behaviour by their instance names, starts the game the player picks with
/// the launcher hidden, and shows the launcher again when that game quits.
class MultiAppController : public AppController,
                           public commands::GameLauncher,
                           public std::enable_shared_from_this<MultiAppController> {
public:
    static constexpr const char* LAUNCHER_URL = "combopicker.clip";
    static constexpr double START_DELAY = 500;
    /// The game name the daily updater fetches files for.
    static constexpr const char* DAILY_GAME_NAME = "glf";

    MultiAppController(gamehost::HostDisplay& display, platform::classic::Rect screenRect,
                       std::shared_ptr<AppContext> context);
    ~MultiAppController() override;

    void start() override;
    void loadGame(const std::string& url) override;
    void hidePicker() override;
    void showPicker();
    void showMoreGames(const std::string& catName = "",
                       const std::string& newBaseUrl = "") override;
    void showMoreGamesCategory(const std::string& catName);
    void closeMoreGames() override;
    void shutDownAd();
    /// Whether the launcher movie is on the stage.
    bool pickerShows() const;
    const std::string& playerName() const { return playerNameField_.playerName(); }

    std::shared_ptr<platform::classic::Group> comboPickerLoader;
    std::shared_ptr<platform::classic::Group> comboPicker;
    std::shared_ptr<platform::classic::Group> currentPage;
    bool showingAd = false;
    std::unique_ptr<reviews::WebViewReviews> webViewReview;
    bool showingReview = false;
    std::optional<platform::classic::ScaleMode> combiPickerStageState;
    std::shared_ptr<urlHandlers::IURLHandler> urlHandler;
    /// The launcher's advert box: the one the last advert slot started.
    std::unique_ptr<advertbox::InGameAd> inGameAd;

protected:
    void onMainKeyDown(platform::runtime::KeyboardEvent& event) override;
    void onGameQuit() override;

private:
    void startItUp();
    void loadLauncher();
    void onLauncherLoaded(std::shared_ptr<platform::classic::Group> root);
    void placeLauncher();
    /// Walks one container of the launcher movie: gives its named children their behaviour.
    void parseChildren(const std::shared_ptr<platform::classic::Group>& container);
    void applyRules(const std::shared_ptr<platform::classic::Node>& child,
                    const platform::classic::Group& container);
    void bindButton(const LauncherChildName& name,
                    const std::shared_ptr<platform::classic::Group>& button);
    void startAdvertSlot(const platform::classic::Node& slot, const std::string& type);
    void startWebViewSlot(const platform::classic::Node& slot, const std::string& feed,
                          bool containerVisible);
    void showPageNumber(const std::string& number);
    /// The page of that number: a direct child of the launcher's root, else a sibling of the
    /// page that shows.
    std::shared_ptr<platform::classic::Group> findPage(const std::string& number) const;
    void openAppPurchasePage(const std::string& packageName);
    void debug(const std::string& line) const;

    std::shared_ptr<platform::classic::Stage> stageRef_;
    PlayerNameField playerNameField_;
    platform::runtime::LoopHandle startTimer_;
    platform::runtime::LoopHandle loading_;
    // Tells the updater's completion and the buttons' commands that this controller is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qmgamewrapper::controllers
