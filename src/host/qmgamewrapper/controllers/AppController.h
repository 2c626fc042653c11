#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/console/TestHarness.h"
#include "host/qmgamewrapper/controllers/MoreGamesRequest.h"
#include "platform/classic/Group.h"
#include "platform/classic/Matrix.h"
#include "platform/classic/Stage.h"
#include "platform/events/ListenerHandle.h"
#include "platform/runtime/Application.h"

namespace qmgamewrapper::controllers {

/// Stands between the operating system, the hosted game and the more-games page: the app's
/// deactivation and activation become pause and resume for the game, the Back key goes
/// where it belongs, the more-games page opens and closes, and the game's quit is answered.
class AppController {
public:
    using LogFn = std::function<void(const std::string& message, int level)>;
    using MoreGamesPageMaker =
        std::function<std::shared_ptr<platform::classic::Node>(const MoreGamesRequest&)>;

    static constexpr double RESUME_DELAY = 250;
    static constexpr const char* HUALE_EXTENSION_ID = "com.huale.sdk";
    static constexpr const char* RESUME_TEXT = "Tap to resume";

    AppController(gamehost::HostDisplay& display, platform::classic::Rect screenRect,
                  std::shared_ptr<AppContext> context);
    virtual ~AppController();
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

    virtual void start() {}
    void loadGame(const std::string& gameURL);
    void pauseGame();
    void quitGame();
    virtual void showMoreGames(const std::string& catName = "", const std::string& newBaseUrl = "");
    virtual void closeMoreGames();
    /// The test console's Back key, for machines without one.
    void simulateBackButton();
    /// Ends tracking and exits the app on the next turn, once a game unload asked from inside
    /// the game's own call has run.
    void quitApp();
    void notifyGame(const std::string& type);

    /// Makes the more-games page; while none is set the build has no page, and a request
    /// for it only logs.
    static MoreGamesPageMaker moreGamesPages;

    std::unique_ptr<GameWrapper> gameWrapper;
    std::shared_ptr<AppContext> context;
    platform::classic::Stage& stage;
    platform::classic::Rect screenRect;
    bool isStageActive = true;
    bool showingMoreGames = false;
    std::shared_ptr<platform::classic::Node> moreGamesShim;
    std::shared_ptr<platform::classic::Group> resumeOverlaySprite;
    /// The desktop test console; made only in a testing context.
    std::unique_ptr<console::TestHarness> harness;
    LogFn log;

protected:
    virtual void onMainKeyDown(platform::runtime::KeyboardEvent& event);
    virtual void onGameQuit();
    void onGameEvent(const std::string& command);

private:
    /// The test console with its Back key; its log joins the developer output of the
    /// controller and of the game host.
    void openTestConsole();
    void onDeactivate();
    void onActivate();
    /// Turns the screen back to the orientation it had at start-up.
    void restoreOrientation();
    void resumeLater();
    void showResumeOverlay();
    void makeResumeOverlay();
    bool hualeShowsMoreGames();
    void debug(const std::string& line) const;

    platform::events::ScopedListeners appListeners_;
    platform::events::ScopedListeners overlayListeners_;
    platform::runtime::LoopHandle exit_;
    // A closed more-games page is kept until the call of its own that closed it has returned.
    std::shared_ptr<platform::classic::Node> closedMoreGames_;
    platform::runtime::LoopHandle dropClosedMoreGames_;
    // Tells pending resumes that this controller is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qmgamewrapper::controllers
