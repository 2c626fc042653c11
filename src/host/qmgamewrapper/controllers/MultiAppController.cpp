/*
 * Runs a launcher movie whose children get their behaviour from their instance names, and switches
 * the stage between that launcher and a game. Starting waits, runs the daily updater if the build
 * asks for it, loads and places the movie, then walks its children to bind buttons and fill the
 * advert and web view slots. Whether the launcher shows is read from comboPickerLoader's place on
 * the stage. The flags showingAd and showingReview outlast hiding the launcher, so the same parts
 * come back when a game quits.
 */
#include "host/qmgamewrapper/controllers/MultiAppController.h"

#include <cmath>
#include <stdexcept>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/FileStorage.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/commands/InlineCommand.h"
#include "host/qmgamewrapper/commands/StageButtonAdapter.h"
#include "host/qmgamewrapper/commands/StartGameCommand.h"
#include "host/qmgamewrapper/contexts/AppPurchasePage.h"
#include "host/qmgamewrapper/dailyupdater/DailyLevelUpdater.h"
#include "host/qmgamewrapper/startup/PromotionHooks.h"
#include "platform/classic/TextBox.h"
#include "platform/classic/document/Document.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::controllers {

using platform::classic::Group;
using platform::classic::Node;
using platform::classic::ScaleMode;
using platform::classic::Stage;
using platform::classic::TextBox;
using platform::runtime::KeyboardEvent;
using platform::runtime::Log;

namespace {

/// Swallows a key: no default action and no further listener.
void swallow(platform::events::Event& event) {
    event.preventDefault();
    event.stopImmediatePropagation();
}

/// A number setting; 1 when absent or not a number.
double scaleSetting(const char* key) {
    const auto text = ALSettings::getSetting(key);
    if (!text)
        return 1;
    try {
        size_t used = 0;
        const double value = std::stod(*text, &used);
        // The whole text must be one finite number above zero: "1.5" is taken, while "1.5x", "0",
        // "-2" and "inf" are logged and become 1. Text without a number, or out of range, throws
        // and ends the same way.
        if (used == text->size() && std::isfinite(value) && value > 0)
            return value;
    } catch (const std::exception&) {
    }
    Log::debug(std::string("Launcher: setting ") + key + " is not a scale: " + *text);
    return 1;
}

std::string number(double value) {
    // std::to_string writes six decimals, so 12.5 arrives as "12.500000" and is cut to "12.5". A
    // whole 10 is cut to "10." and then loses the point, which until then keeps the zero of the 10
    // from being stripped.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string describe(const platform::webview::ViewPort& r) {
    return "(x=" + number(r.x) + ", y=" + number(r.y) + ", w=" + number(r.width) +
           ", h=" + number(r.height) + ")";
}

bool between(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

MultiAppController::MultiAppController(gamehost::HostDisplay& display,
                                       platform::classic::Rect screenRect_,
                                       std::shared_ptr<AppContext> context_)
    : AppController(display, screenRect_, std::move(context_)),
      urlHandler(context->urlHandler),
      stageRef_(display.stage()) {}

MultiAppController::~MultiAppController() {
    // The base class keeps its token private, so this one is the subclass's own. It expires before
    // the advert and web view are torn down, which silences the launcher's buttons and the
    // updater's callback while the base part still stands.
    alive_.reset();
    // The start and loading callbacks capture the controller without a token, so they are
    // cancelled explicitly.
    startTimer_.cancel();
    loading_.cancel();
    if (webViewReview)
        webViewReview->dispose();
    shutDownAd();
    if (comboPickerLoader && comboPickerLoader->parent())
        comboPickerLoader->parent()->removeChild(comboPickerLoader.get());
}

void MultiAppController::debug(const std::string& line) const {
    QMGameWrapper::debug(line);
}

// Without a current run loop the launcher is never scheduled.
void MultiAppController::start() {
    debug("starting wait timer");
    auto* loop = platform::runtime::RunLoop::current();
    if (!loop)
        return;
    startTimer_ = loop->callLater(START_DELAY, [this] { startItUp(); });
}

void MultiAppController::startItUp() {
    // The presence of the setting is enough. The launcher then waits for the updater's callback,
    // and the token covers the case where the controller is gone by that time.
    if (!ALSettings::getSetting("dup")) {
        loadLauncher();
        return;
    }
    std::weak_ptr<int> alive = alive_;
    dailyupdater::DailyLevelUpdater::start(stageRef_, DAILY_GAME_NAME, [this, alive] {
        if (!alive.expired())
            loadLauncher();
    });
}

void MultiAppController::loadLauncher() {
    comboPickerLoader = std::make_shared<Group>();
    comboPickerLoader->setName("comboPickerLoader");
    comboPickerLoader->setScaleX(scaleSetting("cox"));
    comboPickerLoader->setScaleY(scaleSetting("coy"));
    // Index 0 puts the launcher beneath whatever else the stage holds. The empty group goes on the
    // stage before the movie is read, so pickerShows is already true while it loads, and stays
    // true if loading fails.
    stage.addChildAt(comboPickerLoader, 0);
    debug(std::string("loading ") + LAUNCHER_URL);
    debug("Stage scaling mode is:" + Stage::nameOf(stage.scaleMode()));
    // The movie is read on a later turn, as a loader's would be.
    auto read = [this] {
        std::string error;
        auto doc = platform::classic::document::Document::load(
            FileStorage::getFilePath(LAUNCHER_URL), &error);
        if (!doc) {
            Log::debug(std::string("Launcher: cannot show ") + LAUNCHER_URL + ": " + error);
            return;
        }
        onLauncherLoaded(doc->root);
    };
    if (auto* loop = platform::runtime::RunLoop::current())
        loading_ = loop->callLater(0, read);
    else
        read();
}

void MultiAppController::onLauncherLoaded(std::shared_ptr<Group> root) {
    comboPicker = std::move(root);
    comboPickerLoader->addChild(comboPicker);
    // The order matters. Placement may change the stage's scale mode, and the mode recorded
    // afterwards is the one onGameQuit restores. Parsing comes last because a web view slot uses
    // the yOffset that placement sets.
    placeLauncher();
    combiPickerStageState = stage.scaleMode();
    parseChildren(comboPicker);
}

void MultiAppController::placeLauncher() {
    const int w = stage.stageWidth(), h = stage.stageHeight();
    if (ALSettings::getSetting("stg") == "noScaleForced") {
        debug("Combo Picker has loaded.");
        debug("Stage scaling mode is:" + Stage::nameOf(stage.scaleMode()));
        // With "csc" on, the scales from "cox" and "coy" are replaced by the stage size over 1024
        // by 600, so a stage of 2048 by 1200 gives 2 and 2. Either way the stage's scale mode is
        // left alone.
        if (ALSettings::getSetting("csc") == "true") {
            comboPickerLoader->setScaleX(w / 1024.0);
            comboPickerLoader->setScaleY(h / 600.0);
        }
        return;
    }
    // A stage close to the design size is centred against screenRect and not stretched. With a
    // stage of 1024 by 580 and a screenRect of 1024 by 600, x is 0 and y is -10. The offset kept
    // in the context drops any fraction, so a y of -7.5 is stored as -7. Any other size falls
    // through to ExactFit.
    if ((w == 1024 && between(h, 580, 600)) || (w == 600 && between(h, 1004, 1024))) {
        const double x = (w - screenRect.width) / 2, y = (h - screenRect.height) / 2;
        comboPickerLoader->setPosition(x, y);
        context->yOffset = int32_t(y);
        debug("Y offset to center content:" + number(y));
        return;
    }
    stage.setScaleMode(ScaleMode::ExactFit);
}

void MultiAppController::parseChildren(const std::shared_ptr<Group>& container) {
    debug("children in combo picker: " + std::to_string(container->numChildren()));
    // A child's behaviour may change the container; each index is looked up afresh.
    for (int i = 0; i < container->numChildren(); ++i) {
        auto child = container->getChildAt(i);
        debug("child name: " + child->name());
        // Only the first child is searched whatever its name, and at each level again, so pages
        // wrapped in an outer group are found. Its contents are handled before its own name is.
        if (i == 0) {
            debug("We look deeper into initial levels, in case something is buried." +
                  child->name());
            if (auto group = std::dynamic_pointer_cast<Group>(child))
                parseChildren(group);
        }
        applyRules(child, *container);
    }
}

void MultiAppController::applyRules(const std::shared_ptr<Node>& child, const Group& container) {
    const std::string& name = child->name();
    // The two text fields are matched by full name before the name is split, and take no part in
    // the kind and action rules.
    if (name == "txt_playerName") {
        playerNameField_.attachNameField(std::dynamic_pointer_cast<TextBox>(child));
        return;
    }
    if (name == "txt_deviceId") {
        playerNameField_.attachDeviceIdField(std::dynamic_pointer_cast<TextBox>(child));
        return;
    }
    const auto parts = LauncherChildName::parse(name);
    // An incomplete name is logged and skipped, so the rules below can rely on the parts their
    // action needs.
    if (auto line = parts.missingPartLine()) {
        log(*line, 0);
        return;
    }
    auto group = std::dynamic_pointer_cast<Group>(child);
    // Only a visible page becomes current and is walked. Hidden pages wait until showPageNumber
    // reveals them, which keeps their adverts and web views from starting early.
    if (parts.kind == "page" && group && group->visible()) {
        currentPage = group;
        parseChildren(group);
    }
    if (parts.is("event", "reportGameState") && !parts.parameter.empty())
        startup::PromotionHooks::checkOverlaysWithGameLocation(
            parts.parameter == "mainMenu" ? "main_menu" : parts.parameter);
    if (parts.is("content", "ad300x250") && container.visible())
        startAdvertSlot(*child, parts.parameter);
    if (parts.is("content", "webview") && !parts.parameter.empty())
        startWebViewSlot(*child, parts.parameter, container.visible());
    if (parts.kind == "btn" && group)
        bindButton(parts, group);
}

void MultiAppController::bindButton(const LauncherChildName& name,
                                    const std::shared_ptr<Group>& button) {
    // A button may be pressed after the controller is gone, so each inline command tests the token
    // before running its action.
    std::weak_ptr<int> alive = alive_;
    auto command = [alive](const std::string& label, std::function<void()> action) {
        return std::make_shared<commands::InlineCommand>(
            label, [alive, action = std::move(action)](const platform::value::List&) {
                if (!alive.expired())
                    action();
            });
    };
    // This is a reference into the caller's parsed name, which does not outlive the walk. The
    // commands below therefore capture the text by value.
    const std::string& p = name.parameter;
    std::shared_ptr<commands::ICommand> bound;
    if (name.action == "showpage")
        bound = command("showpage " + p, [this, p] { showPageNumber(p); });
    else if (name.action == "showNextAd")
        bound = command("showNextAd", [this] {
            // The advert box is looked up when the button is pressed, not when it is bound, since
            // a page change may have removed or replaced it.
            if (inGameAd)
                inGameAd->showNextAd();
        });
    else if (name.action == "moregamescategory")
        bound = command("moregamescategory " + p, [this, p] { showMoreGamesCategory(p); });
    else if (name.action == "moregames")
        bound = command("moregames", [this] { showMoreGames(); });
    else if (name.action == "quit")
        bound = command("quit", [this] { quitApp(); });
    else if (name.action == "openapppurchasepage")
        bound = command("openapppurchasepage " + p, [this, p] { openAppPurchasePage(p); });
    else if (name.action == "loadgame")
        bound = std::make_shared<commands::StartGameCommand>(
            FileStorage::getFilePath(p + ".clip"),
            std::weak_ptr<commands::GameLauncher>(shared_from_this()));
    // An unknown action leaves the command null, and the button is not bound.
    if (bound)
        commands::StageButtonAdapter(button, bound);
}

void MultiAppController::startAdvertSlot(const Node& slot, const std::string& type) {
    showingAd = true;
    // The slot's box takes the place of the one before it.
    shutDownAd();
    inGameAd = std::make_unique<advertbox::InGameAd>(stage, context, type);
    // The log is attached before loading so that lines written during the load reach it.
    inGameAd->log = log;
    inGameAd->loadAndShowAd(int32_t(std::lround(slot.x())), int32_t(std::lround(slot.y())));
}

void MultiAppController::startWebViewSlot(const Node& slot, const std::string& feed,
                                          bool containerVisible) {
    // A missing setting leaves the root empty, and then no slash is added. Otherwise the root gets
    // one only if it lacks it, so "R" and "R/" with feed "main" both give "R/newsfeed/", the
    // platform name and "/main".
    std::string root = ALSettings::getSetting("gdu").value_or("");
    if (!root.empty() && root.back() != '/')
        root += '/';
    const std::string address = root + "newsfeed/" + context->getPlatformName() + "/" + feed;
    log("Opening newsfeed to " + address, 0);
    // For a slot in a hidden container the address is logged but no view is made, and
    // showingReview stays as it was.
    if (!containerVisible)
        return;
    const auto b = slot.bounds();
    // Each value is rounded by itself, and the launcher's vertical offset is then added to y:
    // 100.4 with an offset of -10 gives 90.
    const platform::webview::ViewPort rect{
        double(std::lround(b.x)), double(std::lround(b.y) + context->yOffset),
        double(std::lround(b.width)), double(std::lround(b.height))};
    log("showing web view:" + describe(rect), 0);
    showingReview = true;
    if (!webViewReview)
        webViewReview =
            std::make_unique<reviews::WebViewReviews>(stageRef_, rect, urlHandler, address);
    else
        webViewReview->show();
}

std::shared_ptr<Group> MultiAppController::findPage(const std::string& number) const {
    const std::string name = "page_" + number;
    // Pages are sought at the movie's top level first, then among the siblings of the current
    // page, which covers pages nested in a wrapper group. A child of the right name that is not a
    // group does not count.
    if (comboPicker)
        if (auto page = std::dynamic_pointer_cast<Group>(comboPicker->getChildByName(name)))
            return page;
    if (currentPage && currentPage->parent())
        return std::dynamic_pointer_cast<Group>(currentPage->parent()->getChildByName(name));
    return nullptr;
}

void MultiAppController::showPageNumber(const std::string& number) {
    auto page = findPage(number);
    // The check comes before any change, so a wrong number leaves the current page with its advert
    // and web view as they were.
    if (!page || !currentPage) {
        log("Error: the launcher has no page_" + number + " to show", 0);
        return;
    }
    shutDownAd();
    // The flags are cleared before the new page is parsed, because its own slots set them again. A
    // page without slots leaves them false, and later hiding or showing the launcher then skips
    // those parts.
    showingAd = false;
    if (showingReview && webViewReview)
        webViewReview->hide();
    showingReview = false;
    currentPage->setVisible(false);
    currentPage = page;
    // The page must be visible before it is parsed, since slots in a hidden container are not
    // started.
    currentPage->setVisible(true);
    parseChildren(currentPage);
}

void MultiAppController::openAppPurchasePage(const std::string& packageName) {
    debug("open app purchase:" + packageName);
    // Only the direct link: the launcher has no default link and no more-games fallback.
    if (urlHandler &&
        contexts::AppPurchasePage(*context, *urlHandler, nullptr).openDirectLink(packageName))
        return;
    log("Unable to determine link URL when trying to open app purchase page for: " + packageName,
        0);
}

void MultiAppController::loadGame(const std::string& url) {
    AppController::loadGame(url);
}

// The parent is compared with the stage itself, so the launcher counts as shown only while its
// loader sits directly on it.
bool MultiAppController::pickerShows() const {
    return comboPickerLoader && comboPickerLoader->parent() == &stage;
}

// The advert and web view are hidden but neither destroyed nor unflagged, which is what lets
// showPicker bring them back.
void MultiAppController::hidePicker() {
    log("hiding picker", 0);
    if (comboPickerLoader && comboPickerLoader->parent())
        comboPickerLoader->parent()->removeChild(comboPickerLoader.get());
    if (showingAd && inGameAd)
        inGameAd->hideAd();
    if (showingReview && webViewReview)
        webViewReview->hide();
}

void MultiAppController::showPicker() {
    debug("showing picker");
    debug("MultiAppController.onGameQuit after restoring stage it is:" +
          Stage::nameOf(stage.scaleMode()));
    if (comboPickerLoader)
        stage.addChildAt(comboPickerLoader, 0);
    if (showingAd && inGameAd) {
        // The next advert is requested before the box is shown again.
        inGameAd->showNextAd();
        inGameAd->showAd();
    }
    if (showingReview && webViewReview)
        webViewReview->show();
}

void MultiAppController::showMoreGames(const std::string& catName, const std::string& newBaseUrl) {
    // The web view is hidden before the base class opens the page, so it does not stay up over it.
    if (showingReview && webViewReview)
        webViewReview->hide();
    AppController::showMoreGames(catName, newBaseUrl);
}

void MultiAppController::showMoreGamesCategory(const std::string& catName) {
    if (showingReview && webViewReview)
        webViewReview->hide();
    AppController::showMoreGames(catName);
}

void MultiAppController::closeMoreGames() {
    // This test must precede the base call, which clears showingMoreGames. The web view returns
    // only if the launcher is on the stage; when the page was opened from a game, it stays hidden.
    if (showingMoreGames && pickerShows() && showingReview && webViewReview)
        webViewReview->show();
    AppController::closeMoreGames();
}

// Does nothing when there is no box. showingAd is left alone, so a caller that wants the slot
// forgotten clears it itself, as showPageNumber does.
void MultiAppController::shutDownAd() {
    if (inGameAd)
        inGameAd->shutdownAd();
    inGameAd.reset();
}

void MultiAppController::onGameQuit() {
    debug("MultiAppController.onGameQuit stage scaling mode is:" +
          Stage::nameOf(stage.scaleMode()));
    debug("Stage scaleX:" + number(stage.scaleX()) + "  Stage scaleY:" + number(stage.scaleY()));
    // The game is shut down first, then the scale mode recorded for the launcher replaces whatever
    // the game left, and only then does the launcher return. If no launcher was loaded, no mode
    // was recorded and the stage keeps its own.
    AppController::onGameQuit();
    if (combiPickerStageState)
        stage.setScaleMode(*combiPickerStageState);
    debug("MultiAppController.onGameQuit after restoring stage it is:" +
          Stage::nameOf(stage.scaleMode()));
    showPicker();
}

void MultiAppController::onMainKeyDown(KeyboardEvent& event) {
    if (event.keyCode != platform::runtime::keys::BACK)
        return;
    debug("Back Button Pressed:" + std::to_string(event.keyCode));
    if (!comboPickerLoader)
        return;  // still waiting or updating: the key is the system's
    if (showingMoreGames) {
        closeMoreGames();
        swallow(event);
        return;
    }
    // A connected game decides the key: without the flag it goes to the system, with a true flag
    // to the game. With a false flag, or no API at all, the code goes on to the launcher check.
    if (gameWrapper->apiProxy) {
        if (!gameWrapper->apiProxy->apiClass.get("gameHandlesBackButton").ok())
            return;
        debug("API has game handles back button variable");
        if (gameWrapper->gameHandlesBackButton()) {
            debug("its set to true.  We tell the game back was pressed and stop propigation.");
            notifyGame(GameWrapper::CONTAINER_BACK_BUTTON_PRESSED);
            swallow(event);
            return;
        }
        debug("Game is not handling handling back button so we default to normal behaviour.");
    }
    // With the launcher on the stage there is no game to leave, so the key stays the system's.
    // Otherwise Back quits the game and returns to the launcher, and the event is swallowed so
    // that it does not act on the app as well.
    if (pickerShows())
        return;
    onGameQuit();
    swallow(event);
}

}  // namespace qmgamewrapper::controllers
