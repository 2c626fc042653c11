/*
 * Checks which store page opens when a game asks for the purchase page of a package, and which
 * statistics that sends. Each test makes a store context, wraps it in a single-app controller and
 * calls the game wrapper's onOpenAppPurchasePage. The results are read from the link opener's
 * record, the captured log, the stage and the requests a local server received. Direct links are
 * read on a later loop turn, so the order of writing the file, making the context and running a
 * turn decides which link is found.
 */
#include "host/qmgamewrapper/contexts/AppPurchasePage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ContextFixture.h"
#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/controllers/SingleAppController.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "platform/classic/Group.h"
#include "platform/http/HttpClient.h"
#include "platform/http/PercentEncoding.h"
#include "platform/sys/LinkOpener.h"

namespace qmgamewrapper::contexts::test {
namespace {

using apis::QMGameDataAPI;
using controllers::AppController;
using platform::sys::LinkOpener;
using Strings = std::vector<std::string>;

/// Store pages opened by the game host of a single-game controller, with a local game-data
/// server counting the statistics and a more-games page that only shows itself.
class AppPurchasePageTest : public ContextFixture {
protected:
    // The base SetUp loads empty settings, so the server's address has to be set after it. The
    // settings are in place before the statistics API is initialised.
    void SetUp() override {
        ContextFixture::SetUp();
        settings("<text lang=\"gdu\">" + server.url("") + "</text>");
        server.route("GET", "/api/logStat", fakes::http::Reply(200, "{}", "application/json"));
        QMGameDataAPI::init("moss.lantern", "d", "amazon");
        LinkOpener::clearOpened();
        AppController::moreGamesPages = [](const controllers::MoreGamesRequest&) {
            auto page = std::make_shared<platform::classic::Group>();
            page->setName("moreGames");
            return page;
        };
    }
    // The controller goes first, while the API and the page factory it may use are still set. The
    // static state is then cleared so that nothing carries over to another test.
    void TearDown() override {
        controller.reset();
        AppController::moreGamesPages = nullptr;
        QMGameDataAPI::reset();
        LinkOpener::clearOpened();
        ContextFixture::TearDown();
    }

    // The context is made by the caller before this body runs, so its pending file read is done by
    // the turn below. Link files must therefore be written before the context is made. The
    // returned wrapper is reached through the controller, which the next call replaces, so an
    // earlier reference must not be kept.
    GameWrapper& hostWith(std::shared_ptr<AppContext> context) {
        loop.runTurn();  // the direct links arrive
        controller = std::make_shared<controllers::SingleAppController>(
            display, platform::classic::Rect{0, 0, 1024, 600}, std::move(context));
        return *controller->gameWrapper;
    }
    /// "stat:data" of every statistic the server received, sorted, after stragglers.
    Strings stats(size_t expected) {
        // The result of the wait is not looked at: the list holds whatever the server has received
        // by then, and the caller's comparison shows a shortfall.
        fakes::http::runTurnsUntil(
            loop, [&] { return server.requestCount() >= expected; }, expected ? 5000 : 100);
        Strings out;
        for (const auto& r : server.received()) {
            std::string stat, data;
            // A query such as stat=6&data=apps%2Fandroid%3Fp%3Dfirst becomes
            // "6:apps/android?p=first". A key that is absent leaves its half empty.
            for (const auto& [k, v] : platform::http::decodeForm(r.query)) {
                if (k == "stat")
                    stat = v;
                if (k == "data")
                    data = v;
            }
            out.push_back(stat + ":" + data);
        }
        // Sorting makes the comparison independent of the order in which the requests arrived.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The loop belongs to the base class and so exists before this client is built on it. The
    // controller is declared last and is therefore destroyed before the display and the server.
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    gamehost::HostDisplay display{1024, 600, 0};
    std::shared_ptr<controllers::SingleAppController> controller;
};

// Two links share one package name, and the earlier one in the file wins.
TEST_F(AppPurchasePageTest, TheFirstDirectLinkOfThePackageIsCountedAndOpened) {
    directLinks(R"(<directLinks><amazon>
        <link name="moss.two" uri="amzn://apps/android?p=first"/>
        <link name="moss.two" uri="amzn://apps/android?p=second"/>
      </amazon></directLinks>)");
    auto& wrapper = hostWith(AppContext::amazonContext());
    wrapper.onOpenAppPurchasePage("moss.two");
    EXPECT_EQ(LinkOpener::opened(), Strings{"amzn://apps/android?p=first"});
    EXPECT_TRUE(debugged("open app purchase with:moss.two"));
    EXPECT_TRUE(debugged("uri:amzn://apps/android?p=first"));
    EXPECT_FALSE(log.contains("Trying the default"));
    EXPECT_EQ(stats(2), (Strings{"6:apps/android?p=first", "7:moss.two"}));
}

TEST_F(AppPurchasePageTest, WithoutADirectLinkTheDefaultLinkIsMadeFromThePackageId) {
    const std::string amazon = "https://www.amazon.com/gp/mas/dl/android?p=";
    const std::string referrer = "&referrer=utm_source%3Dmoss.lantern";
    // Ids without a dot gain the "com.tembrik." prefix, while "moss.two" has one and stays as it
    // is. In the last case the blank, "&", "=" and "#" become %20, %26, %3D and %23, so the id
    // cannot add a parameter or a fragment.
    const std::pair<const char*, std::string> cases[] = {
        {"crystal", amazon + "com.tembrik.crystal" + referrer},
        {"moss.two", amazon + "moss.two" + referrer},
        // An id never reaches past its place in the link.
        {"c x&id=y#z", amazon + "com.tembrik.c%20x%26id%3Dy%23z" + referrer},
    };
    auto& wrapper = hostWith(AppContext::amazonContext());
    for (const auto& [id, link] : cases) {
        SCOPED_TRACE(id);
        // Emptying the record for each case lets the next check compare it with exactly one link.
        LinkOpener::clearOpened();
        wrapper.onOpenAppPurchasePage(id);
        EXPECT_EQ(LinkOpener::opened(), Strings{link});
        EXPECT_TRUE(log.contains(std::string(AppPurchasePage::NO_LINK_MESSAGE) + id));
    }
    EXPECT_TRUE(debugged("Adding com.tembrik."));
    EXPECT_TRUE(debugged("Trying the default:" + amazon + "com.tembrik.crystal"));
    // The default link is counted only as the link it is, never as a store page.
    auto counted = stats(3);
    // Three statistics are awaited, one for each case, and none of them may be of kind 7.
    EXPECT_EQ(std::count_if(counted.begin(), counted.end(),
                            [](const auto& s) { return s.starts_with("7:"); }),
              0);
}

// This context's default link is "NA", so the missing direct link is logged and nothing is tried
// in its place.
TEST_F(AppPurchasePageTest, AStoreWithoutADefaultLinkOpensNothing) {
    auto& wrapper = hostWith(AppContext::tstoreContext());
    wrapper.onOpenAppPurchasePage("crystal");
    EXPECT_TRUE(LinkOpener::opened().empty());
    EXPECT_TRUE(log.contains(std::string(AppPurchasePage::NO_LINK_MESSAGE) + "crystal"));
    EXPECT_FALSE(log.contains("Trying the default"));
}

// The file does hold an ark link for the package, yet it is not opened: the more-games page takes
// precedence over a direct link in these contexts. Nothing is counted either.
TEST_F(AppPurchasePageTest, AStoreWithoutMoreGamesServiceShowsTheMoreGamesPageInstead) {
    directLinks(R"(<directLinks><ark><link name="moss.two" uri="https://ark.example/2"/></ark>
      </directLinks>)");
    for (auto factory : {&AppContext::arkContext, &AppContext::mobil8Context}) {
        auto& wrapper = hostWith(factory());
        wrapper.onOpenAppPurchasePage("moss.two");
        EXPECT_TRUE(controller->showingMoreGames);
        EXPECT_TRUE(display.stage()->getChildByName("moreGames"));
        EXPECT_TRUE(LinkOpener::opened().empty());
    }
    EXPECT_TRUE(stats(0).empty());
}

TEST_F(AppPurchasePageTest, ARequestBeforeTheLinksArriveGoesToTheDefaultLink) {
    directLinks(R"(<directLinks><googleplay><link name="moss.two" uri="market://x"/>
      </googleplay></directLinks>)");
    auto context = AppContext::googlePlayContext();
    controller = std::make_shared<controllers::SingleAppController>(
        display, platform::classic::Rect{0, 0, 1024, 600}, context);
    controller->gameWrapper->onOpenAppPurchasePage("moss.two");
    EXPECT_EQ(LinkOpener::opened(),
              Strings{"https://play.google.com/store/apps/details?id=moss.two&referrer=utm_"
                      "source%3Dmoss.lantern"});
}

TEST_F(AppPurchasePageTest, ALinkOfASchemeTheStoreDoesNotUseIsDropped) {
    directLinks(R"(<directLinks><googleplay>
        <link name="amazon.app" uri="amzn://apps/android?p=x"/>
        <link name="odd" uri="intent://x#Intent;end"/>
      </googleplay></directLinks>)");
    auto& wrapper = hostWith(AppContext::googlePlayContext());
    wrapper.onOpenAppPurchasePage("amazon.app");
    wrapper.onOpenAppPurchasePage("odd");
    // Both packages have a direct link, so its refusal ends the request: the default link of the
    // store is not used as a substitute.
    EXPECT_TRUE(LinkOpener::opened().empty());
    EXPECT_TRUE(log.contains("Store context googleplay: dropped a link of the scheme \"amzn\""));
    EXPECT_TRUE(log.contains("dropped a link of the scheme \"intent\""));
}

}  // namespace
}  // namespace qmgamewrapper::contexts::test
