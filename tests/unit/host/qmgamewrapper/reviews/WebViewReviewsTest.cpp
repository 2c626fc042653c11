/*
 * Checks when a review page appears on the stage and where its links lead. The page is created
 * against a local server, and its load makes no headway until settle() turns the run loop, so
 * whatever a test does between open() and settle() happens before the load ends. After that the
 * page's own state, the stage and the recorded links are compared.
 */
#include "host/qmgamewrapper/reviews/WebViewReviews.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "platform/http/HttpClient.h"

namespace qmgamewrapper::reviews {
namespace {

using fakes::http::Reply;
using urlHandlers::SimpleURL;

/// Keeps the links it is given.
class RecordingHandler : public urlHandlers::IURLHandler {
public:
    // Keeps the link's text form, so the checks can compare it with plain strings.
    void handleURL(const SimpleURL& url) override { links.push_back(url.toString()); }
    std::vector<std::string> links;
};

/// A review page against a local news server, with its load held until the test lets it go.
class WebViewReviewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.route("GET", "/newsfeed/desktop/reviews",
                     Reply(200, "<title>News</title><a href=\"https://store.example/x\">x</a>",
                           "text/html"));
        // The reply has a body, so it is the status 500 that must make the load count as failed.
        server.route("GET", "/newsfeed/desktop/broken", Reply(500, "down", "text/html"));
    }

    std::unique_ptr<WebViewReviews> open(const std::string& page = "reviews") {
        return std::make_unique<WebViewReviews>(stage,
                                                platform::webview::ViewPort{10, 20, 300, 250},
                                                handler, server.url("/newsfeed/desktop/" + page));
    }
    /// Lets the page's load end, whichever way.
    void settle(WebViewReviews& page) {
        // Waits only for loading to stop, so it ends for a failed load too. ASSERT_TRUE returns
        // from this helper and not from the test, which goes on after a timeout with the failure
        // recorded.
        ASSERT_TRUE(fakes::http::runTurnsUntil(loop, [&] { return !page.view()->loading(); }));
    }

    platform::runtime::RunLoop loop{std::make_shared<platform::runtime::VirtualClock>()};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    std::shared_ptr<platform::classic::Stage> stage = platform::classic::Stage::create(1024, 600);
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
};

TEST_F(WebViewReviewsTest, ThePageShowsOnlyOnceLoadedAndNotHidden) {
    struct Case {
        const char* name;
        std::vector<const char*> beforeLoad;
        bool onStageAfterLoad;
        std::vector<const char*> afterLoad;
        bool onStageAtEnd;
    };
    // The last request wins, whether it comes before or after the load. In the final case hide,
    // show, hide leaves the page off the stage when the load ends, and show, hide, show then
    // brings it back.
    const std::vector<Case> cases = {
        {"nothing asked", {}, true, {}, true},
        {"show before the load", {"show"}, true, {}, true},
        {"hide before the load", {"hide"}, false, {"show"}, true},
        {"hidden after the load", {}, true, {"hide"}, false},
        {"hidden and shown again", {"hide", "show", "hide"}, false, {"show", "hide", "show"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open();
        auto run = [&](const std::vector<const char*>& steps) {
            // The step is turned into a std::string so that == compares the text; two const char
            // pointers would be compared by address.
            for (const std::string step : steps)
                step == "show" ? page->show() : page->hide();
        };
        run(c.beforeLoad);
        // Holds in every case, even after show(): a request made before the load is only
        // remembered.
        EXPECT_FALSE(page->onStage());
        settle(*page);
        EXPECT_TRUE(page->loaded());
        EXPECT_EQ(page->onStage(), c.onStageAfterLoad);
        run(c.afterLoad);
        EXPECT_EQ(page->onStage(), c.onStageAtEnd);
        // Disposing must leave the page off the stage both when it was showing and when it was
        // already hidden.
        page->dispose();
        EXPECT_FALSE(page->onStage());
    }
}

TEST_F(WebViewReviewsTest, LinksToOtherAddressesGoToTheURLHandler) {
    auto page = open();
    settle(*page);
    const std::string address = server.url("/newsfeed/desktop/reviews");
    // As taps on links of the page.
    page->view()->followLink("https://store.example/x");
    page->view()->followLink("market://details?id=moss.two");
    EXPECT_EQ(handler->links, (std::vector<std::string>{"https://store.example/x",
                                                        "market://details?id=moss.two"}));
    EXPECT_EQ(page->view()->location(), address) << "the page stays as it was";
    // Following a link to the page's own address begins a new load, so it has to settle again. The
    // server then counts two requests, the first load and this one, while the handler keeps its
    // two links.
    page->view()->followLink(address);
    settle(*page);
    EXPECT_EQ(handler->links.size(), 2u) << "its own address loads in the view";
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_TRUE(page->onStage());
}

TEST_F(WebViewReviewsTest, AFailedLoadKeepsThePageOffTheStageForGood) {
    auto page = open("broken");
    settle(*page);
    // An explicit request to show must not bring up a page whose load has failed.
    page->show();
    EXPECT_FALSE(page->loaded());
    EXPECT_FALSE(page->onStage());
}

TEST_F(WebViewReviewsTest, APageWhoseStageIsGoneIsNotShown) {
    auto page = open();
    // Drops the fixture's stage while the load is still under way, so the page finds no stage to
    // join when the load ends and has to cope with that.
    stage.reset();
    settle(*page);
    EXPECT_FALSE(page->onStage());
}

}  // namespace
}  // namespace qmgamewrapper::reviews
