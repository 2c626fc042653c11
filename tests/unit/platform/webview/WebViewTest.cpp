/*
 * Drives a web view through HTTP loads from a local server and checks its events, title, address
 * and place on the stage. The fixture records each event as a string in seen, and a wait runs the
 * loop until the last entry is an ending. A navigation that succeeds sends locationChanging, which
 * a listener can cancel, then locationChange and complete. A test that waits twice clears seen in
 * between, or the old ending would satisfy the second wait at once.
 */
#include "platform/webview/WebView.h"

#include <gtest/gtest.h>

#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "platform/http/HttpClient.h"
#include "platform/runtime/Log.h"

using namespace platform;
using fakes::http::Reply;
using webview::WebView;

namespace {
// The extra spaces in the title let the tests see that the view reports it tidied up.
const char* kPage = "<html><head><title> More   Games </title></head><body>hi</body></html>";

// Members are destroyed in reverse order: the listeners go first, while the view and seen still
// exist, and the client goes before the loop it was built on.
struct WebViewFixture : ::testing::Test {
    runtime::RunLoop loop{std::make_shared<runtime::RealClock>()};
    http::HttpClient client{loop};
    fakes::http::LocalServer server;
    WebView view;
    std::vector<std::string> seen;
    events::ScopedListeners listeners;

    WebViewFixture() {
        server.route("GET", "/page", Reply(200, kPage, "text/html"));
        server.route("GET", "/next.html", Reply(200, "<title>Next</title>", "text/html"));
        for (const char* type : {WebView::kLocationChanging, WebView::kLocationChange,
                                 WebView::kComplete, WebView::kError})
            listeners += view.addEventListener(type, [this](events::Event& e) {
                // Text data follows the type after a space, as in "locationChanging" and then the
                // address; an event without text is recorded by its type alone.
                seen.push_back(e.type() + (e.data().isText() ? " " + e.data().asText() : ""));
            });
    }

    bool ended() const {
        // The check for empty comes first because back() needs an element. An error entry has its
        // message behind the type, so it is matched by prefix.
        return !seen.empty() &&
               (seen.back() == WebView::kComplete || seen.back().rfind(WebView::kError, 0) == 0);
    }
    void waitForEnd() {
        ASSERT_TRUE(fakes::http::runUntil(loop, [this] { return ended(); }));
    }
    void cancelEveryChangeBut(const std::string& allowed) {
        // The address is captured by value because the listener outlives this call.
        listeners += view.addEventListener(WebView::kLocationChanging, [allowed](events::Event& e) {
            if (e.data().asText() != allowed)
                e.preventDefault();
        });
    }
};
}  // namespace

TEST_F(WebViewFixture, LoadsAPageAndReportsItsNavigation) {
    view.setViewPort({0, 12, 1024, 576});
    EXPECT_EQ(view.viewPort(), (webview::ViewPort{0, 12, 1024, 576}));
    std::string page = server.url("/page");
    view.loadURL(page);
    EXPECT_TRUE(view.loading());
    waitForEnd();
    EXPECT_EQ(seen, (std::vector<std::string>{"locationChanging " + page, "locationChange " + page,
                                              "complete"}));
    EXPECT_EQ(view.location(), page);
    EXPECT_EQ(view.title(), "More Games");
    EXPECT_FALSE(view.loading());
    EXPECT_FALSE(view.onStage()) << "loading never shows the view by itself";
    view.attachToStage();
    EXPECT_TRUE(view.onStage());
    view.detachFromStage();
    EXPECT_FALSE(view.onStage());
}

TEST_F(WebViewFixture, CancelledLocationChangeStopsTheNavigation) {
    std::string page = server.url("/page");
    // Registered before the load, since the page's own change is announced too and has to be let
    // through.
    cancelEveryChangeBut(page);
    view.loadURL(page);
    waitForEnd();
    seen.clear();
    for (const char* link : {"market://details?id=abc", "next.html", "HTTP://WRAPPER.CLOSE"})
        view.followLink(link);
    // Gives a fetch that was wrongly started time to reach the server, where the request count
    // would go above the first page's 1.
    loop.runFor(100);
    // Links are announced exactly as written, or resolved when relative; none goes ahead.
    EXPECT_EQ(seen, (std::vector<std::string>{"locationChanging market://details?id=abc",
                                              "locationChanging " + server.url("/next.html"),
                                              "locationChanging HTTP://WRAPPER.CLOSE"}));
    EXPECT_FALSE(view.loading());
    EXPECT_EQ(view.location(), page);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(WebViewFixture, LinkThatIsAllowedLoadsTheNewPage) {
    view.loadURL(server.url("/page"));
    waitForEnd();
    seen.clear();
    view.followLink("next.html");
    waitForEnd();
    std::string next = server.url("/next.html");
    EXPECT_EQ(seen, (std::vector<std::string>{"locationChanging " + next, "locationChange " + next,
                                              "complete"}));
    EXPECT_EQ(view.title(), "Next");
}

TEST_F(WebViewFixture, PagesThatCannotBeHadEndInAnError) {
    server.route("GET", "/broken", Reply(500, "<title>Server error</title>", "text/html"));
    // A server error counts as a failure even though it brings an HTML page. In each case seen
    // holds just the announcement and the error, and the location stays empty.
    for (const std::string& address :
         {server.url("/broken"), std::string("http://example.com/"), std::string("market://x")}) {
        seen.clear();
        runtime::LogCapture quiet;
        view.loadURL(address);
        waitForEnd();
        EXPECT_EQ(seen.size(), 2u) << address;
        EXPECT_EQ(seen.back().rfind("error ", 0), 0u) << seen.back();
        EXPECT_TRUE(view.location().empty());
    }
    EXPECT_EQ(server.requestCount(), 1u) << "refused addresses make no traffic";
}

TEST_F(WebViewFixture, NewNavigationReplacesTheOneUnderWay) {
    // The answer is held back for 300 ms, so the second load starts while this one is under way.
    // The 400 ms run at the end outlasts it, and a late answer must change neither the title nor
    // the count of completions.
    server.route("GET", "/slow", Reply(200, "<title>Slow</title>", "text/html").after(300));
    view.loadURL(server.url("/slow"));
    view.loadURL(server.url("/page"));
    waitForEnd();
    loop.runFor(400);
    EXPECT_EQ(view.title(), "More Games");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "complete"), 1);
}

TEST_F(WebViewFixture, DisposedViewStaysQuiet) {
    server.route("GET", "/slow", Reply(200, kPage, "text/html").after(100));
    view.attachToStage();
    view.loadURL(server.url("/slow"));
    view.dispose();
    EXPECT_FALSE(view.onStage());
    EXPECT_FALSE(view.loading());
    runtime::LogCapture quiet;
    // After dispose() both calls have no effect: no new announcement is recorded and the view
    // stays off the stage.
    view.loadURL(server.url("/page"));
    view.attachToStage();
    loop.runFor(300);
    EXPECT_EQ(seen, (std::vector<std::string>{"locationChanging " + server.url("/slow")}));
    EXPECT_FALSE(view.onStage());
}

TEST_F(WebViewFixture, ListenerMayDisposeOrDestroyTheView) {
    // Disposing while the navigation is announced stops it before any fetch.
    listeners += view.addEventListener(WebView::kLocationChanging,
                                       [this](events::Event&) { view.dispose(); });
    view.loadURL(server.url("/page"));
    // The announcement is sent inside loadURL, so the view is already disposed when the call
    // returns.
    EXPECT_FALSE(view.loading());

    auto owned = std::make_unique<WebView>();
    int completes = 0;
    // Destroys the view from within its own event, so the view must not use its members once this
    // listener returns, nor go on to send complete.
    auto a =
        owned->addEventListener(WebView::kLocationChange, [&](events::Event&) { owned.reset(); });
    auto b = owned->addEventListener(WebView::kComplete, [&](events::Event&) { ++completes; });
    owned->loadURL(server.url("/page"));
    ASSERT_TRUE(fakes::http::runUntil(loop, [&] { return owned == nullptr; }));
    loop.runFor(50);
    EXPECT_EQ(completes, 0);
    // The single request is the second view's; the disposed one never reached the server.
    EXPECT_EQ(server.requestCount(), 1u);
}

// Runs without the fixture, so the test creates no client. The error arrives during loadURL
// itself, as no loop is run here.
TEST(WebView, WithoutAnHttpClientTheLoadFails) {
    WebView view;
    std::string error;
    auto h = view.addEventListener(WebView::kError,
                                   [&](events::Event& e) { error = e.data().asText(); });
    view.loadURL("https://example.com/");
    EXPECT_FALSE(error.empty());
}
