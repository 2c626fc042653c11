/*
 * Checks the page that shows a remote site inside the game, using a local HTTP server and a run
 * loop on a virtual clock. A test adjusts the shared context or settings, builds the page with
 * make() or open(), puts it on the stage and runs loop turns until the awaited state appears. The
 * settings direct statistics to the same server, so page loads and statistics can both be read
 * from its request list. Results come back through three channels: the close counter, the
 * recording URL handler and the state of the web view.
 */
#include "host/qmgamewrapper/moregames/MoreGamesShim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/PlatformType.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/classic/Stage.h"
#include "platform/http/HttpClient.h"
#include "platform/http/PercentEncoding.h"
#include "platform/runtime/Folders.h"

namespace qmgamewrapper::moregames {
namespace {

namespace fs = std::filesystem;
using fakes::http::Reply;
using platform::webview::WebView;

class RecordingHandler : public urlHandlers::IURLHandler {
public:
    void handleURL(const urlHandlers::SimpleURL& url) override { handled.push_back(url); }
    std::vector<urlHandlers::SimpleURL> handled;
};

/// The page over a 1024 by 600 stage, its site on a local server.
class MoreGamesShimTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), app.path(), app.path());
        // The packaged picture is copied into the temporary app folder that Folders now names,
        // where the "loc" test expects the page to find it.
        fs::copy_file(fs::path(HO_TEST_APP_DIR) / "moregamesL.jpg", app / "moregamesL.jpg");
        server.route("GET", "/api/logStat", Reply(200, "{}", "application/json"));
        settings("");
        QMGameWrapper::ORIENTATION = "landscape";
        QMGameWrapper::renderMode = "cpu";
        context = std::make_shared<AppContext>(PlatformType::GOOGLEPLAY);
        context->urlHandler = handler;
        context->developer = "xyz";
        context->moreGamesBaseURL = server.url("/more");
    }
    void TearDown() override {
        page.reset();
        apis::QMGameDataAPI::reset();
    }
    // The "gdu" text holds the local server's root, which is why statistics arrive there. The data
    // API is reset and initialised after the XML is loaded, so a test may call this again with
    // extra texts before it builds its page.
    void settings(const std::string& texts) {
        ALSettings::loadXML("<application><id>abc</id><description><text lang=\"gdu\">" +
                            server.url("") + "</text>" + texts + "</description></application>");
        apis::QMGameDataAPI::reset();
        apis::QMGameDataAPI::init("abc", "d", "googleplay");
    }
    // Each call replaces the page, so a reference from an earlier call must not be used
    // afterwards. The close callback only counts; it leaves the page on the stage.
    MoreGamesShim& make(const std::string& newBaseUrl = "") {
        page = std::make_shared<MoreGamesShim>(
            platform::classic::Rect{0, 0, 1024, 600}, [this] { ++closes; }, context, "abc",
            newBaseUrl);
        return *page;
    }
    // This matches the context made in SetUp: base "/more", game "abc", developer "xyz". A test
    // that changes any of these can't use it for its route.
    std::string pagePath() const { return "/more/v/2/googleplay/abc/xyz/"; }
    /// Puts the page on the stage with its site answering, and waits for the page to load.
    MoreGamesShim& open(Reply site = Reply(200, "<title>More</title>", "text/html")) {
        // The route has to exist before addChild, because joining the stage is what starts the
        // load. The wait below ends on failure as well as success, so open(Reply(500)) returns a
        // page that has already failed.
        server.route("GET", pagePath(), std::move(site));
        auto& p = make();
        stage->addChild(page);
        fakes::http::runTurnsUntil(loop, [&] { return !p.webView()->loading(); });
        return p;
    }
    // Counts the requests to /api/logStat that carry stat=code, running the loop until at least
    // one has arrived or the limit of 2000 is reached. It returns 0 if none came.
    size_t statistics(int code) {
        size_t n = 0;
        fakes::http::runTurnsUntil(
            loop,
            [&] {
                // The predicate runs repeatedly over the whole request list, so the count starts
                // afresh each time; otherwise one request would be counted once per turn.
                n = 0;
                for (const auto& r : server.received())
                    for (const auto& [k, v] : platform::http::decodeForm(r.query))
                        n += r.path == "/api/logStat" && k == "stat" && v == std::to_string(code);
                return n > 0;
            },
            2000);
        return n;
    }

    fakes::TempFolder app;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    // Members are built in declaration order: the clock must precede the loop that takes it, and
    // the loop must precede the client.
    platform::runtime::RunLoop loop{clock};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    QMGameWrapper host;
    std::shared_ptr<platform::classic::Stage> stage = platform::classic::Stage::create(1024, 600);
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::shared_ptr<AppContext> context;
    std::shared_ptr<MoreGamesShim> page;
    int closes = 0;
};

TEST_F(MoreGamesShimTest, TheAddressNamesVersionPlatformGameAndDeveloper) {
    struct Case {
        std::optional<std::string> developer;
        std::string base, override, expected;
    };
    const std::vector<Case> cases = {
        {"default", "https://m.example", "", "https://m.example/v/2/googleplay/abc/"},
        {"xyz", "https://m.example", "", "https://m.example/v/2/googleplay/abc/xyz/"},
        {std::nullopt, "https://m.example", "", "https://m.example/v/2/googleplay/abc/null/"},
        {"default", "https://m.example/", "", "https://m.example//v/2/googleplay/abc/"},
        {"default", "https://m.example", "https://p.example",
         "https://p.example/v/2/googleplay/abc/"},
    };
    for (const auto& c : cases) {
        context->developer = c.developer;
        context->moreGamesBaseURL = c.base;
        EXPECT_EQ(make(c.override).remoteAddress(), c.expected);
    }
}

TEST_F(MoreGamesShimTest, UnderTheGpuRenderModeThePageKeepsClearOfTheCentringOffset) {
    // The offset is taken off at top and bottom: 600 - 2 * 12 = 576, starting at y 12. The width
    // is untouched, and in cpu mode the same offset has no effect on the height.
    context->yOffset = 12;
    QMGameWrapper::renderMode = "gpu";
    auto& p = make();
    EXPECT_EQ(p.rect().y, 12);
    EXPECT_EQ(p.rect().height, 576);
    EXPECT_EQ(p.rect().width, 1024);
    EXPECT_EQ(p.webView()->viewPort().y, 12);
    QMGameWrapper::renderMode = "cpu";
    EXPECT_EQ(make().rect().height, 600);
}

TEST_F(MoreGamesShimTest, TheSiteShowsOnceLoadedAndIsCountedWhenThePageOpens) {
    auto& p = make();
    server.route("GET", pagePath(), Reply(200, "<title>More</title>", "text/html"));
    // Building the page sends nothing; the first request waits for the stage.
    EXPECT_EQ(server.requestCount(), 0u);
    stage->addChild(page);
    EXPECT_EQ(p.statusText()->text(), MoreGamesShim::LOADING_TEXT);
    EXPECT_FALSE(p.webView()->onStage());
    fakes::http::runTurnsUntil(loop, [&] { return p.webView()->onStage(); });
    EXPECT_TRUE(p.webView()->onStage());
    EXPECT_EQ(statistics(apis::QMGameDataAPI::STAT_MOREGAMES_OPEN), 1u);
    // The view is fetched before the removal so that its disposal can be checked once the page has
    // left the stage.
    auto view = p.webView();
    stage->removeChild(page.get());
    EXPECT_TRUE(view->disposed());
    EXPECT_FALSE(view->onStage());
}

/// Where a navigation of the site leads: closing the page, the URL handler, or the site.
TEST_F(MoreGamesShimTest, NavigationsCloseThePageOrLeaveItForTheURLHandler) {
    struct Case {
        std::string link;
        int closes;
        std::optional<std::string> protocol;
        std::string rest;
    };
    const std::vector<Case> cases = {
        {"WRAPPER://CLOSE/", 1, std::nullopt, ""},
        {"http://wrapper.close", 1, std::nullopt, ""},
        {"http://Wrapper.Close/", 1, std::nullopt, ""},
        {"http://wrapper.close/?from=page", 0, "http", "wrapper.close/?from=page"},
        {"market://details?id=abc", 0, "market", "details?id=abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        closes = 0;
        handler->handled.clear();
        auto& p = open();
        // An unchanged count after followLink shows that the navigation was stopped before it
        // reached the network.
        const size_t requests = server.requestCount();
        p.webView()->followLink(c.link);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(p.webView()->location(), server.url(pagePath()));
        EXPECT_FALSE(p.webView()->loading());
        EXPECT_EQ(server.requestCount(), requests);
        if (c.protocol) {
            ASSERT_EQ(handler->handled.size(), 1u);
            EXPECT_EQ(handler->handled[0].protocol, c.protocol);
            EXPECT_EQ(handler->handled[0].rest, c.rest);
        } else {
            EXPECT_TRUE(handler->handled.empty());
        }
        stage->removeChild(page.get());
    }
    handler->handled.clear();
    // Loading the site's own address is let through: the view starts loading and the handler
    // receives nothing.
    auto& p = open();
    p.webView()->loadURL(server.url(pagePath()));
    EXPECT_TRUE(p.webView()->loading());
    EXPECT_TRUE(handler->handled.empty());
}

TEST_F(MoreGamesShimTest, WithoutTheSiteTheOfflineTextShowsAndATapCloses) {
    auto& p = open(Reply(500));
    EXPECT_EQ(p.statusText()->text(), MoreGamesShim::OFFLINE_TEXT);
    // A completion event that follows the failure must not bring the web view over the offline
    // text.
    p.webView()->dispatchEventWith(WebView::kComplete);
    EXPECT_FALSE(p.webView()->onStage());
    EXPECT_EQ(closes, 0);
    stage->mouseDown(500, 100);
    stage->mouseUp(500, 100);
    EXPECT_EQ(closes, 1);
}

TEST_F(MoreGamesShimTest, AfterSeveralLoadErrorsOneTapClosesOnce) {
    auto& p = open(Reply(500));
    // The web view may report each failed load and resource.
    p.webView()->dispatchEventWith(WebView::kError);
    p.webView()->dispatchEventWith(WebView::kError);
    stage->mouseDown(500, 100);
    stage->mouseUp(500, 100);
    EXPECT_EQ(closes, 1);
    // The page is still on the stage, since the callback only counts, so this second tap really
    // reaches it.
    stage->mouseDown(500, 100);
    stage->mouseUp(500, 100);
    EXPECT_EQ(closes, 1) << "the page asks to close once";
}

TEST_F(MoreGamesShimTest, ABuildThatNamesNoSiteShowsTheOfflineText) {
    context->moreGamesBaseURL.clear();
    auto& p = make();
    stage->addChild(page);
    // With an empty base there is no load to wait for, so the wait watches the text itself.
    fakes::http::runTurnsUntil(
        loop, [&] { return p.statusText()->text() == MoreGamesShim::OFFLINE_TEXT; }, 2000);
    EXPECT_EQ(p.statusText()->text(), MoreGamesShim::OFFLINE_TEXT);
    EXPECT_FALSE(p.webView()->onStage());
}

TEST_F(MoreGamesShimTest, SettingLocShowsThePackagedPictureWhichClosesOnATap) {
    // The setting is loaded before make(), and settings() keeps the "gdu" text, so the opening is
    // still counted on the local server.
    settings("<text lang=\"loc\">true</text>");
    auto& p = make();
    stage->addChild(page);
    auto picture = std::dynamic_pointer_cast<platform::classic::PictureLoader>(
        p.getChildByName("moreGamesPicture"));
    ASSERT_TRUE(picture);
    fakes::http::runTurnsUntil(loop, [&] { return picture->content() != nullptr; });
    ASSERT_TRUE(picture->content());
    EXPECT_EQ(picture->width(), 1024);
    EXPECT_EQ(statistics(apis::QMGameDataAPI::STAT_MOREGAMES_OPEN), 1u);
    // Only statistics reached the server, which proves that the picture stands in for the site and
    // no page was requested.
    for (const auto& r : server.received())
        EXPECT_EQ(r.path, "/api/logStat");
    stage->mouseDown(500, 300);
    stage->mouseUp(500, 300);
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace qmgamewrapper::moregames
