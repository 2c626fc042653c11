/*
 * Checks the launcher that offers several games: how its movie is loaded after a delay, how child
 * names such as btn_showpage_2 become actions and slots, and how a game, a splash or a page takes
 * its place and gives it back. The launcher is described as JSON, packed into a bundle and loaded
 * from a temporary folder like a shipped movie. Tests click named nodes, turn the loop by hand and
 * compare the controller's fields, the stage and the ordered debug log. A test must set its
 * settings and context before started(), and may look up nodes only once the launcher is shown.
 */
#include "host/qmgamewrapper/controllers/MultiAppController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fakes/TempFolder.h"
#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/TextBox.h"
#include "platform/classic/document/Bundle.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/http/HttpClient.h"
#include "platform/media/Sha256.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"

namespace qmgamewrapper::controllers {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::classic::Group;
using platform::classic::ScaleMode;
using platform::classic::TextBox;
using platform::runtime::Application;
using platform::runtime::KeyboardEvent;
using platform::runtime::LogCapture;
using Strings = std::vector<std::string>;

json group(const std::string& name, json children = json::array(), double x = 0, double y = 0) {
    return {{"kind", "group"}, {"name", name}, {"x", x}, {"y", y}, {"children", children}};
}

// A filled rectangle gives its parent group a size; a group without one is empty and measures
// nothing.
json box(double x, double y, double w, double h) {
    return {{"kind", "shape"}, {"shape", "rect"}, {"x", x},           {"y", y},
            {"width", w},      {"height", h},     {"fill", "#336699"}};
}

json field(const std::string& name, bool input) {
    return {{"kind", "text"}, {"name", name}, {"text", ""}, {"input", input}, {"width", 300}};
}

/// A small launcher: two pages, the two text fields, and every name that lacks its part.
json launcher() {
    // The button order matters: the walk looks deeper into the first child of a list, so
    // btn_loadgame_game is the one logged as searched for buried parts.
    json page1 = group("page_1", {group("btn_loadgame_game", {box(0, 0, 100, 40)}),
                                  group("btn_showpage_2", {box(0, 0, 100, 40)}),
                                  group("content_ad300x250_launcher", {}, 12.4, 20.6),
                                  group("event_reportGameState_mainMenu"),
                                  group("btn_openapppurchasepage_com.moss.glimmer"),
                                  group("btn_openapppurchasepage_com.moss.nolink")});
    json page2 = group("page_2", {group("btn_showpage_1"),
                                  group("content_webview_news", {box(0, 0, 200, 100)}, 10.4, 20)});
    // Must be set before root is built, because the page is copied into it; a later change would
    // touch just this local value.
    page2["visible"] = false;
    // The unnamed box comes first, which is why the log expects an empty child name. These five
    // children and the nine added below make the 14 the walk reports.
    json root = group("combopicker", {box(0, 0, 1024, 600), field("txt_playerName", true),
                                      field("txt_deviceId", false), page1, page2});
    for (const char* name :
         {"btn", "btn_showpage", "content", "content_ad300x250", "btn_moregamescategory",
          "btn_openapppurchasepage", "btn_loadgame", "content_webview", "btn_quit"})
        root["children"].push_back(group(name));
    return {{"format", "moss-lantern-document"},
            {"version", 1},
            {"width", 1024},
            {"height", 600},
            {"root", root}};
}

void writeDocument(const fs::path& file, const json& description) {
    const std::string text = description.dump();
    // The description becomes the bundle's single entry, document.json.
    const auto bytes = platform::classic::document::Bundle::pack(
        {{"document.json", std::vector<uint8_t>(text.begin(), text.end())}});
    // Binary mode keeps the packed bytes unchanged. The temporary stream closes at the end of the
    // statement, so the file is complete when the function returns.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class RecordingHandler : public urlHandlers::IURLHandler {
public:
    // Keeps the link as text and opens nothing, so a test can compare exactly what would have been
    // opened.
    void handleURL(const urlHandlers::SimpleURL& url) override { links.push_back(url.toString()); }
    Strings links;
};

/// The launcher's controller on the virtual clock over the small launcher above and the small
/// hosted game module, with the host's debug log on and the splash skipped.
class MultiAppControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        fs::copy_file(HO_HOSTED_GAME_MODULE, app.path() / "game.clip");
        auto bytes = platform::storage::Files::readBytes("game.clip");
        std::ofstream(app.path() / "game.clip.sha256") << platform::media::sha256Hex(*bytes);
        // The movie is written before any controller exists, so a test can still replace or remove
        // it ahead of the start.
        writeDocument(app.path() / "combopicker.clip", launcher());
        settings("");
        // Many checks read lines with the [DEBUG] prefix, which depend on this switch.
        host.setDebugOutput("true");
        context->skipSplash = true;
        // The context is shared with the controller by pointer; a test may still change it until
        // it calls started().
        context->urlHandler = urls;
        context->directLinks = {{"com.moss.glimmer", "market://details?id=com.moss.glimmer"}};
    }
    void TearDown() override {
        controller.reset();
        AppController::moreGamesPages = nullptr;
        // The data API is static and one test points it at its own short-lived server, so it must
        // not carry over.
        apis::QMGameDataAPI::reset();
        platform::ext::ExtensionRegistry::clear();
    }

    static void settings(const std::string& texts) {
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + texts +
                            "</description></application>");
    }
    /// The controller with its launcher shown.
    MultiAppController& started() {
        controller = std::make_shared<MultiAppController>(
            display, platform::classic::Rect{0, 0, 1024, 600}, context);
        controller->start();
        // Runs up to the moment the wait timer fires and loading begins; the extra turn after it
        // completes the load.
        loop.runFor(MultiAppController::START_DELAY);
        loop.runTurn();
        EXPECT_TRUE(controller->comboPicker);
        return *controller;
    }
    // Searches depth first and returns the first node with the name, or null. Hidden pages are
    // searched too, the root itself is not matched, and the launcher must already be loaded
    // because its pointer is dereferenced.
    std::shared_ptr<platform::classic::Node> find(const std::string& name) const {
        std::shared_ptr<platform::classic::Node> found;
        std::function<void(const Group&)> walk = [&](const Group& g) {
            // The test on found also ends the loops of the outer levels once a nested call has a
            // match.
            for (int i = 0; i < g.numChildren() && !found; ++i) {
                auto child = g.getChildAt(i);
                if (child->name() == name)
                    found = child;
                else if (auto sub = std::dynamic_pointer_cast<Group>(child))
                    walk(*sub);
            }
        };
        walk(*controller->comboPicker);
        return found;
    }
    void click(const std::string& name) {
        auto node = find(name);
        ASSERT_TRUE(node) << name;
        // The event goes straight to the node, with no hit test, so even an empty or hidden button
        // such as btn_showpage_1 can be clicked.
        platform::events::Event event(platform::classic::mouse_events::CLICK);
        node->dispatchEvent(event);
    }
    std::shared_ptr<TextBox> textField(const std::string& name) {
        // Gives null both for a missing name and for a node that is not a text box, hence the
        // assertions where it is used.
        return std::dynamic_pointer_cast<TextBox>(find(name));
    }
    platform::module::ModuleClass game() {
        return *controller->gameWrapper->gameLoader->content()->findClass("fakes.host.HostedGame");
    }
    /// The game started from the launcher, connected.
    void startGame() {
        click("btn_loadgame_game");
        loop.runTurn();
        // A fatal assertion in a helper ends the helper, not the test that called it, so later
        // lines of the test still run.
        ASSERT_TRUE(controller->gameWrapper->apiProxy);
    }
    static bool pressBack() {
        KeyboardEvent event(KeyboardEvent::KEY_DOWN, platform::runtime::keys::BACK);
        return Application::instance().dispatchEvent(event);
    }
    static size_t indexOf(const LogCapture& log, const std::string& line) {
        const auto& lines = log.lines();
        // A missing line gives the number of lines, one past the last index, so callers can tell
        // it from a real position.
        return size_t(std::find(lines.begin(), lines.end(), line) - lines.begin());
    }

    fakes::TempFolder app, storage;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    // Built on the loop, so it has to be declared after it; members are destroyed in reverse,
    // which ends the client first.
    platform::http::HttpClient client{loop};
    QMGameWrapper host;
    gamehost::HostDisplay display{1024, 600, 0};
    std::shared_ptr<AppContext> context = AppContext::desktopContext();
    std::shared_ptr<RecordingHandler> urls = std::make_shared<RecordingHandler>();
    std::shared_ptr<MultiAppController> controller;
};

TEST_F(MultiAppControllerTest, TheWalkFollowsTheFirstChildAndTheVisiblePageAndLogsBadNames) {
    // Capturing starts before the controller does, because the order check needs the very first
    // lines. For the same reason started() is not used: the moment just before the delay ends is
    // checked too.
    LogCapture log;
    controller = std::make_shared<MultiAppController>(
        display, platform::classic::Rect{0, 0, 1024, 600}, context);
    controller->start();
    loop.runFor(MultiAppController::START_DELAY - 1);
    EXPECT_FALSE(controller->comboPickerLoader);
    EXPECT_TRUE(pressBack()) << "before the launcher the key is the system's";
    loop.runFor(1);
    loop.runTurn();
    ASSERT_TRUE(controller->comboPicker);
    // The launcher goes to the bottom of the stage, below anything else shown there.
    EXPECT_EQ(display.stage()->getChildAt(0), controller->comboPickerLoader);
    const Strings inOrder = {"[DEBUG] starting wait timer",
                             "[DEBUG] loading combopicker.clip",
                             "[DEBUG] Y offset to center content:0",
                             "[DEBUG] children in combo picker: 14",
                             "[DEBUG] child name: ",
                             "[DEBUG] We look deeper into initial levels, in case something is "
                             "buried.",
                             "[DEBUG] child name: txt_playerName",
                             "[DEBUG] child name: page_1",
                             "[DEBUG] children in combo picker: 6",
                             "[DEBUG] child name: btn_loadgame_game",
                             "[DEBUG] We look deeper into initial levels, in case something is "
                             "buried.btn_loadgame_game",
                             "[DEBUG] Check overlay with location of:main_menu",
                             "[DEBUG] child name: page_2",
                             "[DEBUG] child name: btn",
                             "[DEBUG] child name: btn_quit"};
    size_t at = 0;
    for (const auto& line : inOrder) {
        const size_t found = indexOf(log, line);
        EXPECT_LT(found, log.lines().size()) << line;
        // Compares the first occurrence of each line with the furthest position so far. A missing
        // line moves that position to the end, so the lines after it fail as well.
        EXPECT_GE(found, at) << line;
        at = std::max(at, found);
    }
    // The hidden page is not walked; the names that lack their part are logged, and a web-view
    // slot without its feed is skipped without a word.
    EXPECT_FALSE(log.contains("child name: btn_showpage_1"));
    const Strings errors = {
        "Error: btn is a btn type but does not have additional parameters",
        "Error: btn_showpage is btn of type showpage but does not have a page number.  Format "
        "should be btn_showpage_[pageNum]",
        "Error: content is a content type but does not have additional parameters",
        "Error: content_ad300x250 is an game ad but does not have all the needed information.  "
        "Format should be content_ad300x250_{type}",
        "Error: btn_moregamescategory is btn of type moregamescategory but does not have the "
        "category name.  Format should be btn_moregamescategory_[categoryname]",
        "Error: btn_openapppurchasepage is btn of type openAppPurchasePage but does not have the "
        "app name.  Format should be btn_openapppurchasepage_[appname]",
        "Error: btn_loadgame is btn of type loadgame but does not have the game's module name.  "
        "Format should be btn_loadgame_[modulename], without the file extension"};
    for (const auto& line : errors)
        EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_FALSE(log.contains("content_webview is"));
    // The advert slot of the shown page starts a box at its rounded position.
    ASSERT_TRUE(controller->inGameAd);
    EXPECT_TRUE(controller->showingAd);
    // The last part of the slot's name, content_ad300x250_launcher, becomes the advert's game id.
    EXPECT_EQ(controller->inGameAd->gameId, "launcher");
    EXPECT_EQ(controller->currentPage, find("page_1"));
}

TEST_F(MultiAppControllerTest, PageSwitchesClearTheSlotsAndWalkThePageAgain) {
    auto& c = started();
    click("btn_showpage_2");
    EXPECT_FALSE(find("page_1")->visible());
    EXPECT_TRUE(find("page_2")->visible());
    EXPECT_FALSE(c.inGameAd) << "the page left takes its advert box along";
    EXPECT_FALSE(c.showingAd);
    ASSERT_TRUE(c.webViewReview);
    EXPECT_TRUE(c.showingReview);
    // A plain pointer kept for identity: later checks compare it to show that the same view is
    // reused.
    auto* view = c.webViewReview.get();
    EXPECT_EQ(view->view()->viewPort(), (platform::webview::ViewPort{10, 20, 200, 100}));

    LogCapture log;
    // The two slots are treated differently on leaving a page: the advert box is dropped and made
    // anew, the web view is hidden and kept.
    click("btn_showpage_1");
    EXPECT_TRUE(view->hidden());
    EXPECT_FALSE(c.showingReview);
    EXPECT_TRUE(log.contains("Check overlay with location of:main_menu")) << "raised again";
    EXPECT_TRUE(c.inGameAd) << "the slot starts again";
    EXPECT_TRUE(c.showingAd);
    // The buttons walked twice still switch once per click.
    click("btn_showpage_2");
    EXPECT_TRUE(find("page_2")->visible());
    EXPECT_EQ(c.webViewReview.get(), view) << "the first slot's web view is kept";
    EXPECT_FALSE(view->hidden());
}

TEST_F(MultiAppControllerTest, TheMoreGamesPageTakesTheNewsAwayUntilItCloses) {
    // The fixture sets no page factory, so a test that wants a more-games page brings its own.
    AppController::moreGamesPages = [](const MoreGamesRequest&) {
        auto page = std::make_shared<Group>();
        page->setName("moreGames");
        return page;
    };
    auto& c = started();
    click("btn_showpage_2");
    auto* view = c.webViewReview.get();
    ASSERT_TRUE(view);
    // The category request ends at the ordinary page, and that page must cover no live web view:
    // the news is hidden while it shows and returns when it closes.
    c.showMoreGamesCategory("puzzle");
    EXPECT_TRUE(c.showingMoreGames) << "a category opens the ordinary page";
    EXPECT_TRUE(view->hidden());
    EXPECT_FALSE(pressBack()) << "Back closes the page";
    EXPECT_FALSE(c.showingMoreGames);
    EXPECT_FALSE(view->hidden());
}

TEST_F(MultiAppControllerTest, APageWithoutAnAdvertSlotShowsNoBoxAfterAGame) {
    auto& c = started();
    click("btn_showpage_2");
    // The trip back to page 1 starts the advert slot a second time, so a remembered slot exists
    // that must not come back after the game on page 2.
    click("btn_showpage_1");
    click("btn_showpage_2");
    ASSERT_FALSE(c.inGameAd);
    // The news page has no game button: the game starts as the launcher's own button would.
    c.loadGame("game.clip");
    // loadGame leaves the picker in place, so hiding it is a separate step here.
    c.hidePicker();
    loop.runTurn();
    ASSERT_TRUE(c.gameWrapper->apiProxy);
    game().call("quit");
    loop.runTurn();
    EXPECT_TRUE(c.pickerShows());
    EXPECT_FALSE(c.showingAd);
    EXPECT_FALSE(c.inGameAd);
}

TEST_F(MultiAppControllerTest, TheAccessCodeInCapitalsShowsTheDeviceId) {
    settings(R"(<text lang="idc">kit.box15</text>)");
    started();
    auto name = textField("txt_playerName");
    auto deviceId = textField("txt_deviceId");
    ASSERT_TRUE(name && deviceId);
    EXPECT_FALSE(deviceId->visible());
    display.stage()->setFocus(name);
    // Taking the focus strips the greeting, so the player edits the bare name: Welcome Player
    // becomes Player.
    EXPECT_EQ(name->text(), "Player");
    name->setText("");
    // The setting holds the code in small letters, so a match here shows that case is ignored.
    display.stage()->typeText("KIT.BOX15");
    EXPECT_TRUE(deviceId->visible());
    // Each edit is compared again: KIT.BOX1 no longer matches and hides the field, and typing the
    // 5 brings it back.
    display.stage()->deleteBackward();
    EXPECT_FALSE(deviceId->visible());
    display.stage()->typeText("5");
    display.stage()->setFocus(nullptr);
    EXPECT_TRUE(deviceId->visible()) << "the name that is the code keeps it shown";
    EXPECT_EQ(name->text(), "Welcome KIT.BOX15");
}

TEST_F(MultiAppControllerTest, AnEmptyPlayerNameIsStoredAndShownAsPlayer) {
    started();
    auto name = textField("txt_playerName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "Welcome Player");
    display.stage()->setFocus(name);
    name->setText("");
    // Losing the focus commits the name: an empty one is replaced by Player, stored, and shown
    // again with the greeting in front.
    display.stage()->setFocus(nullptr);
    EXPECT_EQ(name->text(), "Welcome Player");
    EXPECT_EQ(controller->playerName(), "Player");
    auto store = platform::storage::LocalStore::getLocal("sel_name");
    // The store holds the bare name; the greeting belongs to the display alone.
    EXPECT_EQ(store->get("name").asText(), "Player");
    // Without the access code setting no name shows the device id.
    display.stage()->setFocus(name);
    name->setText("kit.box15");
    display.stage()->setFocus(nullptr);
    EXPECT_FALSE(textField("txt_deviceId")->visible());
}

TEST_F(MultiAppControllerTest, TheStorePageButtonCountsAndOpensTheDirectLinkOnly) {
    fakes::http::LocalServer server;
    server.route("GET", "/api/logStat", fakes::http::Reply(200, "{}", "application/json"));
    // The settings point the data API at the local server, so the count can be read from the
    // requests received there.
    settings("<text lang=\"gdu\">" + server.url("/") + "</text>");
    apis::QMGameDataAPI::init("moss.lantern", "device", "desktop", true);
    started();
    LogCapture log;
    click("btn_openapppurchasepage_com.moss.glimmer");
    EXPECT_EQ(urls->links, Strings{"market://details?id=com.moss.glimmer"});
    EXPECT_TRUE(log.contains("[DEBUG] open app purchase:com.moss.glimmer"));
    click("btn_openapppurchasepage_com.moss.nolink");
    EXPECT_EQ(urls->links.size(), 1u) << "no default link, no more-games page";
    EXPECT_TRUE(log.contains(
        "Unable to determine link URL when trying to open app purchase page for: com.moss.nolink"));
    EXPECT_FALSE(controller->showingMoreGames);
    // The request is answered asynchronously, so the loop has to be turned until the server has
    // seen it; the limit keeps a lost request from hanging the test.
    ASSERT_TRUE(fakes::http::runTurnsUntil(
        loop, [&] { return server.requestCount() == 1; }, 5000));
    EXPECT_NE(server.received()[0].query.find("com.moss.glimmer"), std::string::npos);
    EXPECT_NE(server.received()[0].query.find("7"), std::string::npos);
}

TEST_F(MultiAppControllerTest, AGameStartsHiddenAndItsQuitRestoresTheLauncher) {
    auto& c = started();
    display.stage()->setScaleMode(ScaleMode::NoScale);
    // The saved launcher mode is set by hand to match the stage. The game then leaves exactFit, so
    // a return to noScale can come only from the saved value.
    c.combiPickerStageState = ScaleMode::NoScale;
    startGame();
    EXPECT_FALSE(c.pickerShows());
    EXPECT_FALSE(c.inGameAd->visible()) << "the launcher's box hides with it";
    display.stage()->setScaleMode(ScaleMode::ExactFit);  // as the game left it
    LogCapture log;
    game().call("quit");
    // The quit is carried out on the next turn, as with a single game, but here the loader is
    // dropped and the launcher returns in place of an exit.
    loop.runTurn();
    EXPECT_FALSE(c.gameWrapper->gameLoader);
    EXPECT_FALSE(loop.exitRequested()) << "a launcher's game quit does not end the app";
    EXPECT_EQ(display.stage()->scaleMode(), ScaleMode::NoScale);
    EXPECT_TRUE(c.pickerShows());
    EXPECT_EQ(display.stage()->getChildAt(0), c.comboPickerLoader);
    EXPECT_TRUE(c.inGameAd->visible());
    EXPECT_TRUE(
        log.contains("[DEBUG] MultiAppController.onGameQuit stage scaling mode is:exactFit"));
    EXPECT_TRUE(
        log.contains("[DEBUG] MultiAppController.onGameQuit after restoring stage it is:noScale"));
    // The same button starts the game again.
    startGame();
}

TEST_F(MultiAppControllerTest, BackDuringTheSplashReturnsToTheLauncher) {
    fs::copy_file(fs::path(HO_TEST_APP_DIR) / "qmSplashAnim.dat", app.path() / "qmSplashAnim.dat");
    // Has to be changed before started() hands the context over. startGame() does not fit either,
    // since it expects a connected game after one turn.
    context->skipSplash = false;
    auto& c = started();
    click("btn_loadgame_game");
    loop.runTurn();
    ASSERT_TRUE(c.gameWrapper->showingSplash);
    // The launcher's controller takes the key during the splash because it has somewhere to return
    // to.
    EXPECT_FALSE(pressBack());
    EXPECT_FALSE(c.gameWrapper->showingSplash);
    EXPECT_TRUE(c.pickerShows());
    // Long enough for the splash to have run out, so a load still pending from it would show up
    // here.
    loop.runFor(4000);
    EXPECT_FALSE(c.gameWrapper->apiProxy) << "the game never loads";
}

TEST_F(MultiAppControllerTest, BackQuitsAGameThatLeavesItAndIsTheSystemsOnTheLauncher) {
    auto& c = started();
    startGame();
    game().call("handleBack", {true});
    EXPECT_FALSE(pressBack());
    EXPECT_TRUE(c.gameWrapper->apiProxy) << "the game handles it";
    game().call("handleBack", {false});
    LogCapture log;
    // The press counts as taken although the game declined it: the controller answers by quitting
    // the game, and the unloading follows on the next turn.
    EXPECT_FALSE(pressBack());
    EXPECT_TRUE(
        log.contains("[DEBUG] Game is not handling handling back button so we default "
                     "to normal behaviour."));
    loop.runTurn();
    EXPECT_FALSE(c.gameWrapper->gameLoader);
    EXPECT_TRUE(c.pickerShows());
    EXPECT_TRUE(pressBack()) << "with the launcher showing the key is the system's";
}

TEST_F(MultiAppControllerTest, AMissingLauncherMovieShowsNothingAndStopsNothing) {
    // SetUp has already written the movie, so it is removed here. started() and find() cannot be
    // used in this test because both need a loaded launcher.
    fs::remove(app.path() / "combopicker.clip");
    LogCapture log;
    controller = std::make_shared<MultiAppController>(
        display, platform::classic::Rect{0, 0, 1024, 600}, context);
    controller->start();
    loop.runFor(MultiAppController::START_DELAY);
    loop.runTurn();
    EXPECT_FALSE(controller->comboPicker);
    EXPECT_TRUE(log.contains("Launcher: cannot show combopicker.clip"));
}

}  // namespace
}  // namespace qmgamewrapper::controllers
