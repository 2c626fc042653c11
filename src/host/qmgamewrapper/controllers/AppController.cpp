/*
 * Routes application events, the game's own commands and, in a testing context, a console command
 * to one hosted game. Pause and resume are paired through isStageActive, and opening and closing
 * the more-games page through showingMoreGames, so a repeated event does not reach the game twice.
 * The game's commands, the page's close command and the delayed resume hold a weak copy of alive_
 * and test it before touching the controller. The more-games page and the resume overlay are
 * children of a stage the controller only borrows, so the destructor takes them off it.
 */
#include "host/qmgamewrapper/controllers/AppController.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/commands/InlineCommand.h"
#include "host/qmgamewrapper/startup/PromotionHooks.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/TextBox.h"
#include "platform/ext/ContextSlot.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"
#include "platform/sys/DeviceOrientation.h"

namespace qmgamewrapper::controllers {

using platform::runtime::Application;
using platform::runtime::KeyboardEvent;
using platform::runtime::Log;
using tracking::TrackingManager;

AppController::MoreGamesPageMaker AppController::moreGamesPages;

namespace {

constexpr double kResumeTextWidth = 150;

/// Swallows a key: no default action and no further listener.
void swallow(platform::events::Event& event) {
    event.preventDefault();
    event.stopImmediatePropagation();
}

}  // namespace

AppController::AppController(gamehost::HostDisplay& display, platform::classic::Rect screenRect_,
                             std::shared_ptr<AppContext> context_)
    : context(std::move(context_)),
      stage(*display.stage()),
      screenRect(screenRect_),
      log([](const std::string& message, int) { Log::debug(message); }) {
    gameWrapper = std::make_unique<GameWrapper>(display, screenRect, context, this);
    std::weak_ptr<int> alive = alive_;
    // The callback holds the token as well as the raw pointer, because the game host can still
    // signal while the destructor is tearing it down. An expired token makes the command a no-op.
    gameWrapper->signaller.bind([this, alive](const std::string& command) {
        if (!alive.expired())
            onGameEvent(command);
    });
    // The console comes after the game host because openTestConsole also wraps gameWrapper->log.
    if (context->testing)
        openTestConsole();
    auto& app = Application::instance();
    appListeners_ +=
        app.addEventListener(Application::DEACTIVATE, [this](auto&) { onDeactivate(); });
    appListeners_ += app.addEventListener(Application::ACTIVATE, [this](auto&) { onActivate(); });
    appListeners_ += app.addEventListener(KeyboardEvent::KEY_DOWN, [this](auto& event) {
        onMainKeyDown(static_cast<KeyboardEvent&>(event));
    });
}

AppController::~AppController() {
    // The game may still send commands while its host unloads it; none reaches this
    // controller any more.
    alive_.reset();
    gameWrapper.reset();
    // These listeners capture the controller without a token, so they must be gone before its
    // members are.
    appListeners_.removeAll();
    overlayListeners_.removeAll();
    // The stage outlives the controller and would otherwise go on showing these nodes. Either
    // pointer may be null, and the overlay has no parent while it is hidden. A page already closed
    // was detached by closeMoreGames.
    for (auto* node :
         {moreGamesShim.get(), static_cast<platform::classic::Node*>(resumeOverlaySprite.get())})
        if (node && node->parent())
            node->parent()->removeChild(node);
}

void AppController::openTestConsole() {
    harness = std::make_unique<console::TestHarness>();
    auto back = std::make_shared<commands::InlineCommand>(
        "Simulate Back Button", [this](const platform::value::List&) { simulateBackButton(); });
    harness->createConsole({back});
    auto* console = harness.get();
    // Each wrapper keeps its own copy of the function it replaces, so a line goes first to the
    // developer output and then to the console. The raw console pointer holds because the
    // destructor resets gameWrapper in its body, while the harness member still exists.
    const auto joined = [console](const LogFn& developer) {
        return [console, developer](const std::string& message, int level) {
            developer(message, level);
            console->log(message, level);
        };
    };
    log = joined(log);
    gameWrapper->log = joined(gameWrapper->log);
}

void AppController::debug(const std::string& line) const {
    QMGameWrapper::debug(line);
}

void AppController::loadGame(const std::string& gameURL) {
    gameWrapper->loadGame(gameURL);
}

void AppController::notifyGame(const std::string& type) {
    Log::debug("host: told the game " + type);
    gameWrapper->notifyGame(type);
}

void AppController::pauseGame() {
    TrackingManager::trackCustomEvent("GameDeactivate");
    gameWrapper->checkForPackages = true;
    notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);
}

void AppController::quitGame() {
    debug("quitGame");
    gameWrapper->shutdownGame();
}

// The quit event is tracked before the session is ended. The exit itself waits for a later turn of
// the run loop; with no current loop only the tracking part happens.
void AppController::quitApp() {
    TrackingManager::trackCustomEvent("GameQuit");
    TrackingManager::endSession();
    if (auto* loop = platform::runtime::RunLoop::current())
        exit_ = loop->callLater(0, [] {
            Log::debug("host: the game quit; the app exits");
            Application::instance().exit(0);
        });
}

void AppController::onGameQuit() {
    quitGame();
}

// Commands other than these two are ignored. Both handlers are virtual, so a subclass decides what
// opening the page or quitting the game means.
void AppController::onGameEvent(const std::string& command) {
    if (command == GameWrapper::CMD_SHOW_MORE_GAMES)
        showMoreGames();
    else if (command == GameWrapper::CMD_QUIT_GAME)
        onGameQuit();
}

// The more-games page has first claim on the key, then a game that asks for it. In both cases the
// event is swallowed; on every other path it is left for the system's default action.
void AppController::onMainKeyDown(KeyboardEvent& event) {
    if (event.keyCode != platform::runtime::keys::BACK)
        return;
    debug("Back Button Pressed:" + std::to_string(event.keyCode));
    if (showingMoreGames) {
        closeMoreGames();
        swallow(event);
        return;
    }
    // The flag is read only once the game's API is connected and exposes it. A game without the
    // flag leaves the key and the idle mode untouched.
    if (!gameWrapper->apiProxy ||
        !gameWrapper->apiProxy->apiClass.get("gameHandlesBackButton").ok())
        return;
    debug("API has game handles back button variable");
    if (gameWrapper->gameHandlesBackButton()) {
        debug("its set to true.  We tell the game back was pressed and stop propigation.");
        notifyGame(GameWrapper::CONTAINER_BACK_BUTTON_PRESSED);
        swallow(event);
        return;
    }
    debug("Game is not handling handling back button events.");
    Application::instance().setIdleMode(platform::runtime::IdleMode::Normal);
}

void AppController::simulateBackButton() {
    log("Simulating Device Back Button.  Your game must set a flag in the API in order to get "
        "this event.",
        0);
    // The event goes straight to the handler and is not dispatched, so other key listeners never
    // see it, and swallowing it affects this local object alone.
    KeyboardEvent event(KeyboardEvent::KEY_DOWN, platform::runtime::keys::BACK);
    onMainKeyDown(event);
}

// A second deactivation without an activation in between finds the flag already false and sends no
// second pause.
void AppController::onDeactivate() {
    if (isStageActive) {
        log("sending pause command to game", 0);
        pauseGame();
    }
    isStageActive = false;
}

// The flag starts true, so an activation that follows no deactivation is ignored. After a pause
// the game is resumed either by a tap on the overlay or by the delayed resume, not by both.
void AppController::onActivate() {
    if (isStageActive)
        return;
    restoreOrientation();
    // An absent "stg" setting compares unequal to the text, so it does not suppress the overlay.
    if (context->wrapperTapToResume && ALSettings::getSetting("stg") != "noScaleForced") {
        log("showing 'tap to resume' overlay", 0);
        showResumeOverlay();
    } else {
        debug("sending resume commmand to game");
        resumeLater();
    }
    isStageActive = true;
}

void AppController::restoreOrientation() {
    using platform::sys::DeviceOrientation;
    if (!DeviceOrientation::isSupported())
        return;
    const std::string now = DeviceOrientation::current();
    debug("On resume.  Stage Orientation:" + now);
    auto* host = QMGameWrapper::instance;
    // Nothing is turned when no start-up orientation was recorded or the screen already has it.
    if (!host || !host->initialOrientation || *host->initialOrientation == now)
        return;
    debug("Setting Orientation to Deafult:" + *host->initialOrientation);
    DeviceOrientation::set(*host->initialOrientation);
}

void AppController::resumeLater() {
    auto* loop = platform::runtime::RunLoop::current();
    if (!loop)
        return;
    // A later deactivation does not cancel it: the game hears the pause, then this resume.
    std::weak_ptr<int> alive = alive_;
    // The handle is released, not stored, so several resumes can be pending at once, and the token
    // is what stops them after the controller is gone. Without a current run loop no resume is
    // sent.
    loop->callLater(RESUME_DELAY,
                    [this, alive] {
                        if (alive.expired())
                            return;
                        notifyGame(GameWrapper::CONTAINER_GAME_RESUMED);
                        startup::PromotionHooks::onActivate();
                    })
        .release();
}

// The overlay is built on first use and then kept, so its click listener is registered once
// however often the app is resumed.
void AppController::showResumeOverlay() {
    if (!resumeOverlaySprite)
        makeResumeOverlay();
    stage.addChild(resumeOverlaySprite);
}

void AppController::makeResumeOverlay() {
    // The overlay has a fixed size for each orientation and is not measured from the stage. In
    // landscape the text starts at x = (1024 - 150) / 2 = 437 and y = 600 / 2 - 10 = 290;
    // otherwise at x = 225 and y = 502.
    const bool landscape = QMGameWrapper::ORIENTATION == "landscape";
    const double width = landscape ? 1024 : 600;
    const double height = landscape ? 600 : 1024;
    resumeOverlaySprite = std::make_shared<platform::classic::Group>();
    resumeOverlaySprite->setName("resumeOverlay");
    auto backdrop = std::make_shared<platform::classic::ShapeNode>();
    backdrop->drawing().beginFill(0xFFFFFF, 0.9);
    backdrop->drawing().drawRect(0, 0, width, height);
    backdrop->drawing().endFill();
    backdrop->changed();
    resumeOverlaySprite->addChild(backdrop);
    auto text = std::make_shared<platform::classic::TextBox>();
    text->setName("resumeText");
    auto style = text->defaultStyle();
    style.font = "Arial";
    style.size = 18;
    style.align = platform::classic::text::TextAlign::Center;
    text->setDefaultStyle(style);
    text->setSize(kResumeTextWidth, 30);
    text->setText(RESUME_TEXT);
    text->setPosition((width - kResumeTextWidth) / 2, height / 2 - 10);
    // The label must not become the target of the tap, which belongs to the overlay as a whole.
    text->setMouseEnabled(false);
    resumeOverlaySprite->addChild(text);
    // The tap removes the overlay first and then resumes the game at once, without RESUME_DELAY.
    // The member still owns the group, so removing it from the stage inside its own listener does
    // not destroy it.
    overlayListeners_ += resumeOverlaySprite->addEventListener(
        platform::classic::mouse_events::CLICK, [this](auto&) {
            log("sending resume commmand to game", 0);
            stage.removeChild(resumeOverlaySprite.get());
            notifyGame(GameWrapper::CONTAINER_GAME_RESUMED);
        });
}

bool AppController::hualeShowsMoreGames() {
    // The slot is created on the first call and shared by later ones. True means the extension was
    // present and its call succeeded; otherwise the caller goes on to the regular page.
    static platform::ext::ContextSlot huale(HUALE_EXTENSION_ID, "");
    auto* sdk = huale.get();
    return sdk && sdk->call("showMoreGame").ok();
}

void AppController::showMoreGames(const std::string&, const std::string& newBaseUrl) {
    // The presence of the setting counts, whatever its value. When the extension shows its own
    // page, showingMoreGames stays false and the game is not notified, so Back is not spent on
    // closing a page this controller does not hold.
    if (ALSettings::getSetting("hua")) {
        if (hualeShowsMoreGames())
            return;
        debug("Hua not active.  Showing regular more games.");
    }
    if (showingMoreGames)
        return;  // the controller holds one page, and it shows
    if (!moreGamesPages) {
        log("More games: this build has no more-games page", 0);
        return;
    }
    // The flag goes up before the page is made, so a request arriving while the maker runs returns
    // at the check above.
    showingMoreGames = true;
    std::weak_ptr<int> alive = alive_;
    moreGamesShim =
        moreGamesPages({platform::classic::Rect{stage.x(), stage.y(), double(stage.stageWidth()),
                                                double(stage.stageHeight())},
                        [this, alive] {
                            if (!alive.expired())
                                closeMoreGames();
                        },
                        context, ALSettings::applicationId, newBaseUrl});
    if (moreGamesShim)
        stage.addChild(moreGamesShim);
    notifyGame(GameWrapper::CONTAINER_MORE_GAMES_SHOWING);
    gameWrapper->reportGameState("more_games");
}

void AppController::closeMoreGames() {
    // A page may ask more than once; the first close frees it on a later turn.
    if (!showingMoreGames)
        return;
    // The flag is cleared before anything else, so a close request raised while the page is
    // detached or the game is notified returns at once.
    showingMoreGames = false;
    if (moreGamesShim && moreGamesShim->parent())
        moreGamesShim->parent()->removeChild(moreGamesShim.get());
    // Moving the pointer leaves moreGamesShim null for the next page. Without a run loop the
    // closed page stays here until the next close or the controller's end.
    closedMoreGames_ = std::move(moreGamesShim);
    if (auto* loop = platform::runtime::RunLoop::current())
        dropClosedMoreGames_ = loop->callLater(0, [this] { closedMoreGames_.reset(); });
    notifyGame(GameWrapper::CONTAINER_MORE_GAMES_DISMISSED);
    gameWrapper->reportGameState("main_menu");
}

}  // namespace qmgamewrapper::controllers
