/*
 * Checks the advert box from feed to tap: where its adverts come from, when it is on the stage,
 * how it scales, and what it logs and reports. A local server answers the feed and statistics
 * requests, while a temporary application folder holds the packaged feed and the pictures. A test
 * sets up the feeds, calls make(), which starts the loading, and then usually settle(), which
 * turns the loop until the rotator exists. The loop, the folder and the server's list of requests
 * last for a whole test, so tests that run several cases must allow for what earlier cases left
 * behind.
 */
#include "host/qmgamewrapper/advertbox/InGameAd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
#include "platform/classic/MouseEvents.h"
#include "platform/http/HttpClient.h"
#include "platform/http/PercentEncoding.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::advertbox {
namespace {

namespace fs = std::filesystem;
using fakes::http::Reply;

/// Remembers the links it is handed.
class RecordingHandler : public urlHandlers::IURLHandler {
public:
    void handleURL(const urlHandlers::SimpleURL& url) override { handled.push_back(url); }
    std::vector<urlHandlers::SimpleURL> handled;
};

// Each id also picks the picture, so id "2" points at ads/advert2.png. SetUp copies the pictures
// for 1 to 3 only.
std::string feedOf(const std::vector<std::string>& ids, const std::string& link = "https://x") {
    std::string text = "<adverts>";
    for (const auto& id : ids)
        text += "<advert id=\"" + id + "\" imageUrl=\"ads/advert" + id + ".png\" link=\"" + link +
                "\"/>";
    return text + "</adverts>";
}

/// An advert box over a stage whose bottom child stands for the game, fed by a local advert
/// server and a packaged feed file of a fresh application folder.
class InGameAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        fs::create_directories(app / "ads");
        for (const char* picture : {"advert1.png", "advert2.png", "advert3.png"})
            fs::copy_file(fs::path(HO_TEST_APP_DIR) / "ads" / picture, app / "ads" / picture);
        // Answers the statistics requests, which statistics() later reads back from the server's
        // list.
        server.route("GET", "/api/logStat", Reply(200, "{}", "application/json"));
        settings("");
        game->setName("game");
        // The game is the one child the stage starts with, so a child count of 1 later on means
        // that no box is on the stage.
        stage->addChild(game);
        // Set before each test because it is static and one test changes it to portrait.
        QMGameWrapper::ORIENTATION = "landscape";
    }
    void TearDown() override {
        // The box goes first, so that it no longer exists when the statistics API is reset.
        box.reset();
        QMGameDataAPI::reset();
    }
    using QMGameDataAPI = apis::QMGameDataAPI;

    /// Build settings with the two local servers and any further texts.
    void settings(const std::string& texts, bool advertServer = true) {
        std::string all = "<text lang=\"gdu\">" + server.url("") + "</text>" + texts;
        ALSettings::loadXML("<application><id>lantern</id><description>" + all +
                            "</description></application>");
        // SetUp has already called settings() when a test calls it with texts of its own, so the
        // earlier API is dropped before init.
        QMGameDataAPI::reset();
        QMGameDataAPI::init("lantern", "d", "desktop");
        // A fresh context drops what was set on the former one, such as useMoreGames. A box is
        // handed its context in make(), so settings() must be called before that.
        context = std::make_shared<AppContext>(PlatformType::DESKTOP);
        context->urlHandler = handler;
        context->localAdURL = "ads/adverts-desktop.xml";
        // The context takes only an https advert server from the settings; the local one is
        // plain http, so its feed address is set as the context would have made it.
        if (advertServer)
            context->inGameAdURL = server.url("/selector/ads/?d=desktop");
    }
    // Tests call this repeatedly and count on the latest reply being the one served.
    void serverFeed(Reply reply) { server.route("GET", "/selector/ads/", std::move(reply)); }
    void localFeed(const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a box reads it. Earlier text is overwritten.
        std::ofstream(app / "ads/adverts-desktop.xml") << text;
    }
    InGameAd& make(int32_t x = 150, int32_t y = 30) {
        // This destroys the box of an earlier make(), so a reference returned by that call must
        // not be used any more.
        box = std::make_unique<InGameAd>(*stage, context, "lantern");
        // Set before loading starts, so that messages from the loading are caught. The level goes
        // in front of the text, as in "2 some text", which is the form errorLines() looks for.
        box->log = [this](const std::string& text, int level) {
            logged.push_back(std::to_string(level) + " " + text);
        };
        box->loadAndShowAd(x, y);
        return *box;
    }
    /// Runs until the box has shown an advert or no request of it can still be on its way.
    void settle() {
        // Some cases never get a rotator, and for them the wait ends by its limit of 800 instead.
        fakes::http::runTurnsUntil(
            loop, [&] { return box->adRotator() != nullptr; }, 800);
        // A few more turns let work queued around the arrival of the rotator finish before a test
        // looks at the result.
        for (int i = 0; i < 5; ++i)
            loop.runTurn();
    }
    // Steps the rotator through its adverts to read their ids, so the last one is left showing.
    // Without a rotator the list is empty.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        if (auto* rotator = box->adRotator().get())
            for (int i = 0; i < static_cast<int>(rotator->size()); ++i) {
                rotator->showAdvert(i);
                ids.push_back(rotator->currentAdvert()->id);
            }
        return ids;
    }
    // Counts over the whole test and compares the path without its query, so "/selector/ads/"
    // matches whatever parameters follow. A test with several cases subtracts the count it took
    // beforehand.
    size_t requestsTo(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : server.received())
            n += r.path == path;
        return n;
    }
    /// The data of every statistic of that code the server has received, after a wait.
    std::vector<std::string> statistics(int code, size_t expected) {
        std::vector<std::string> data;
        fakes::http::runTurnsUntil(loop, [&] {
            // Each check reads the full list of requests again, so the results of the previous
            // check are cleared to avoid counting them twice. If the wait ends with too few, the
            // shorter list is returned and the caller's comparison fails.
            data.clear();
            for (const auto& r : server.received()) {
                const auto form = platform::http::decodeForm(r.query);
                std::optional<std::string> stat, value;
                for (const auto& [k, v] : form) {
                    if (k == "stat")
                        stat = v;
                    if (k == "data")
                        value = v;
                }
                // A request without a stat leaves the optional empty, which equals no code. A
                // matching request without data is kept as an empty string.
                if (r.path == "/api/logStat" && stat == std::to_string(code))
                    data.push_back(value.value_or(""));
            }
            return data.size() >= expected;
        });
        return data;
    }
    size_t errorLines() const {
        size_t n = 0;
        // Searching backwards from position 0 can match only at the start, so "2 text" counts as
        // an error line and "1 see 2 below" does not.
        for (const auto& line : logged)
            n += line.rfind("2 ", 0) == 0;
        return n;
    }

    fakes::TempFolder app, storage;
    // The loop is built from the clock and the client from the loop. Members are built in the
    // order they are declared, so these three must stay in this order.
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    QMGameWrapper host;
    std::shared_ptr<platform::classic::Stage> stage = platform::classic::Stage::create(1024, 600);
    std::shared_ptr<platform::classic::Group> game = std::make_shared<platform::classic::Group>();
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::shared_ptr<AppContext> context;
    std::unique_ptr<InGameAd> box;
    std::vector<std::string> logged;
};

TEST_F(InGameAdTest, TheServerFeedShowsItsFirstAdvertJustAboveTheGame) {
    serverFeed(Reply(200, feedOf({"1", "2", "3"}), "text/xml"));
    auto& ad = make(150, 30);
    // The container exists as soon as the box does, but it joins the stage only once there is an
    // advert to show.
    EXPECT_FALSE(ad.container()->parent());
    settle();
    ASSERT_TRUE(ad.adRotator());
    EXPECT_EQ(stage->getChildIndex(ad.container().get()), InGameAd::STAGE_LAYER);
    EXPECT_EQ(ad.container()->x(), 150);
    EXPECT_EQ(ad.container()->y(), 30);
    EXPECT_EQ(ad.adRotator()->currentAdvert()->id, "1");
    const auto received = server.received();
    const auto feedRequest = std::find_if(received.begin(), received.end(),
                                          [](const auto& r) { return r.path == "/selector/ads/"; });
    ASSERT_NE(feedRequest, received.end());
    // The box adds its game id to the feed address, which already carries d=desktop from
    // settings().
    EXPECT_EQ(feedRequest->query, "d=desktop&g=lantern");
    // Nothing was tapped or moved on here: showing the first advert is enough to send a view
    // statistic.
    EXPECT_EQ(statistics(QMGameDataAPI::STAT_ADVERT_VIEW, 1).size(), 1u);
}

TEST_F(InGameAdTest, AdvertsChangeOnlyWhenAskedAndWrapAround) {
    serverFeed(Reply(200, feedOf({"1", "2", "3"})));
    auto& ad = make();
    settle();
    ASSERT_TRUE(ad.adRotator());
    for (int i = 0; i < static_cast<int>(ad.adRotator()->size()); ++i)
        EXPECT_NE(ad.adRotator()->currentAdvert(), nullptr);
    // The clock is virtual, so a long stretch of time passes without a real wait. A rotator that
    // changed adverts on a timer would have left advert 1 by now.
    loop.runFor(600000);
    EXPECT_EQ(ad.adRotator()->currentAdvert()->id, "1");
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        ad.showNextAd();
        seen.push_back(ad.adRotator()->currentAdvert()->id);
        // The new advert replaces the former one instead of being stacked on it.
        EXPECT_EQ(ad.adRotator()->numChildren(), 1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "3", "1"}));
    // The three steps went 2, 3 and back to 1, so one step back from the first advert wraps round
    // to the last, 3.
    ad.adRotator()->previousAdvert();
    EXPECT_EQ(ad.adRotator()->currentAdvert()->id, "3");
}

TEST_F(InGameAdTest, EveryPictureStartsLoadingAtOnceAndShowsScaledBySettingAds) {
    for (const char* ads : {"", "0.5"}) {
        // The first character tells the two cases apart: the empty string leaves the setting out
        // and expects a scale of 1.0.
        settings(*ads ? std::string("<text lang=\"ads\">") + ads + "</text>" : "");
        serverFeed(Reply(200, feedOf({"1", "2", "3"})));
        auto& ad = make();
        // This stops at the moment the rotator exists. The extra turns of settle() could let a
        // picture finish, and the checks below need all three still loading.
        fakes::http::runTurnsUntil(loop, [&] { return ad.adRotator() != nullptr; });
        ASSERT_TRUE(ad.adRotator()) << ads;
        for (int i = 0; i < 3; ++i) {
            ad.adRotator()->showAdvert(i);
            auto loader = std::dynamic_pointer_cast<platform::classic::PictureLoader>(
                ad.adRotator()->currentAdvert()->getChildAt(0));
            ASSERT_TRUE(loader);
            EXPECT_EQ(loader->outcome(), platform::classic::PictureLoader::Outcome::Loading);
            EXPECT_EQ(loader->scaleX(), *ads ? 0.5 : 1.0);
            EXPECT_EQ(loader->scaleY(), *ads ? 0.5 : 1.0);
        }
        // Back to the first advert, since the width of the container is measured with that
        // advert's picture in it.
        ad.adRotator()->showAdvert(0);
        auto loader = std::dynamic_pointer_cast<platform::classic::PictureLoader>(
            ad.adRotator()->currentAdvert()->getChildAt(0));
        fakes::http::runTurnsUntil(loop, [&] { return loader->content() != nullptr; });
        ASSERT_TRUE(loader->content());
        EXPECT_TRUE(loader->content()->smoothing());
        // The picture is 300 wide, so the box measures 300 without the setting and 150 with 0.5.
        EXPECT_EQ(ad.container()->width(), (*ads ? 0.5 : 1.0) * 300);
    }
}

/// Where the adverts come from, for each server answer and packaged feed.
struct SourceCase {
    const char* name;
    // When false the server is not asked at all, even if it has a feed, and only the packaged feed
    // is used.
    bool useMoreGames;
    std::optional<Reply> server;  // none: the build names no advert server
    // Without a value there is no packaged feed file.
    std::optional<std::string> local;
    size_t serverRequests;
    // The ids in the order of the feed. When empty, the box must also stay off the stage.
    std::vector<std::string> shown;
    // Lines logged at level 2. A case such as "server fails, no file" expects one line, not one
    // for each source.
    size_t errors;
};

TEST_F(InGameAdTest, TheServerFeedComesFirstAndThePackagedFeedStandsIn) {
    const std::string hostile =
        "<adverts><advert id=\"1\" imageUrl=\"ads/advert1.png\" link=\"https://x\"/>"
        "<advert id=\"9\" imageUrl=\"app-storage:/secret.png\" link=\"https://x\"/></adverts>";
    // An empty server feed falls back to the packaged one without an error, while a failed,
    // malformed or refused feed logs one. A picture address outside the application folder refuses
    // the whole feed: "hostile server feed" shows 3 from the package, although its advert 1 is
    // well formed.
    const std::vector<SourceCase> cases = {
        {"server feed", true, Reply(200, feedOf({"1", "2"})), feedOf({"3"}), 1, {"1", "2"}, 0},
        {"no catalogue", false, Reply(200, feedOf({"1"})), feedOf({"3"}), 0, {"3"}, 0},
        {"empty server feed", true, Reply(200, "<adverts/>"), feedOf({"3"}), 1, {"3"}, 0},
        {"both empty", true, Reply(200, "<adverts/>"), "<adverts/>", 1, {}, 0},
        {"server fails", true, Reply(500), feedOf({"2"}), 1, {"2"}, 1},
        {"server fails, no file", true, Reply(500), std::nullopt, 1, {}, 1},
        {"no advert server", true, std::nullopt, feedOf({"2"}), 0, {"2"}, 1},
        {"malformed server feed",
         true,
         Reply(200, "<adverts><advert id="),
         feedOf({"3"}),
         1,
         {"3"},
         1},
        {"hostile server feed", true, Reply(200, hostile), feedOf({"3"}), 1, {"3"}, 1},
        {"picture outside the folder",
         true,
         Reply(200, "<adverts><advert id=\"1\" imageUrl=\"../../etc/x.png\"/></adverts>"),
         feedOf({"3"}),
         1,
         {"3"},
         1},
        {"malformed packaged feed", false, std::nullopt, "<adverts", 0, {}, 1},
        {"no file, no catalogue", false, std::nullopt, std::nullopt, 0, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This comes first because it makes a new context, on which useMoreGames is then set
        // below.
        settings("", c.server.has_value());
        // Removes the file of the previous case, so that a case without a local feed really finds
        // none.
        fs::remove(app / "ads/adverts-desktop.xml");
        if (c.local)
            localFeed(*c.local);
        context->useMoreGames = c.useMoreGames;
        if (c.server)
            serverFeed(*c.server);
        const size_t before = requestsTo("/selector/ads/");
        logged.clear();
        make();
        settle();
        EXPECT_EQ(requestsTo("/selector/ads/") - before, c.serverRequests);
        EXPECT_EQ(shownIds(), c.shown);
        EXPECT_EQ(errorLines(), c.errors);
        EXPECT_EQ(box->container()->parent() != nullptr, !c.shown.empty());
        // Once a case is over, the box must have left no call waiting in the loop, whichever way
        // its feed ended.
        EXPECT_EQ(loop.pendingCalls(), 0u);
    }
}

// Feeds the box can use only in part, or not at all, each say so in one line.
TEST_F(InGameAdTest, WhatAFeedLeavesOutIsSaid) {
    struct Case {
        const char* name;
        std::string served;
        size_t shown;
        // A part of the expected message, which must turn up in exactly one logged line.
        const char* line;
    };
    std::string many = "<adverts>";
    // The same id each time shows that repeated ids are not merged: the feed still counts as 5000
    // adverts and fills the rotator up to the limit.
    for (int i = 0; i < 5000; ++i)
        many += "<advert id=\"1\" imageUrl=\"ads/advert1.png\"/>";
    many += "</adverts>";
    // Here a single bad advert costs only itself, unlike a picture address outside the folder. Of
    // the three adverts in the third case, one has no imageUrl and one an empty one, so one is
    // shown and the message counts 2.
    const std::vector<Case> cases = {
        {"5000 adverts", many, AdvertFeed::MAX_ADVERTS,
         "the feed holds 5000 adverts; the first 50 are used"},
        {"an error page", "<html><body><h1>502 Bad Gateway</h1></body></html>", 1,
         "the feed holds no advert: its root element is <html>"},
        {"adverts without a picture",
         "<adverts><advert id=\"1\" link=\"https://x\"/><advert id=\"8\" imageUrl=\"\"/>"
         "<advert id=\"2\" imageUrl=\"ads/advert2.png\"/></adverts>",
         1, "skipped 2 advert(s) without a picture"},
        {"a script link",
         "<adverts><advert id=\"1\" imageUrl=\"ads/advert1.png\" link=\"javascript:x\"/>"
         "<advert id=\"2\" imageUrl=\"ads/advert2.png\" link=\"https://x\"/></adverts>",
         1, "advert \"1\" links to a \"javascript:\" address; it is skipped"},
    };
    // Needed by the error page case, whose single shown advert is this packaged one. The other
    // cases get theirs from the server.
    localFeed(feedOf({"3"}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serverFeed(Reply(200, c.served));
        logged.clear();
        make();
        settle();
        EXPECT_EQ(shownIds().size(), c.shown);
        size_t said = 0;
        for (const auto& line : logged)
            said += line.find(c.line) != std::string::npos;
        EXPECT_EQ(said, 1u);
    }
}

TEST_F(InGameAdTest, ATapCountsTheFollowAndHandsTheLinkToTheURLHandler) {
    serverFeed(Reply(200,
                     "<adverts><advert id=\"7\" imageUrl=\"ads/advert1.png\" "
                     "link=\"nookdetails://abc\"/></adverts>"));
    auto& ad = make();
    settle();
    ASSERT_TRUE(ad.adRotator());
    auto advert = ad.adRotator()->currentAdvert();
    EXPECT_TRUE(advert->buttonMode());
    // An advert is tapped on its picture.
    fakes::http::runTurnsUntil(loop, [&] { return advert->width() > 0; });
    // The box stands at 150, 30, the defaults of make(), so this point lies 10 pixels inside the
    // picture each way. Press and release at the same place make one tap.
    stage->mouseDown(160, 40);
    stage->mouseUp(160, 40);
    ASSERT_EQ(handler->handled.size(), 1u);
    EXPECT_EQ(handler->handled[0].protocol, "nookdetails");
    EXPECT_EQ(handler->handled[0].rest, "abc");
    // The follow statistic carries the id of the tapped advert as its data.
    EXPECT_EQ(statistics(QMGameDataAPI::STAT_ADVERT_FOLLOW, 1), (std::vector<std::string>{"7"}));
}

TEST_F(InGameAdTest, UnderNoScaleForcedTheBoxFollowsTheDesignStage) {
    settings("<text lang=\"stg\">noScaleForced</text>");
    // 512 by 300 is half of 1024 by 600, so the position 100, 50 becomes 50, 25 and the scale 0.5.
    // Both are set before the feed arrives, so settle() is not needed.
    stage = platform::classic::Stage::create(512, 300);
    serverFeed(Reply(200, feedOf({"1"})));
    auto& ad = make(100, 50);
    EXPECT_EQ(ad.container()->x(), 50);
    EXPECT_EQ(ad.container()->y(), 25);
    EXPECT_EQ(ad.container()->scaleX(), 0.5);
    EXPECT_EQ(ad.container()->scaleY(), 0.5);
    QMGameWrapper::ORIENTATION = "portrait";
    // In portrait the sides change places: 300 by 512 is half of 600 by 1024, and the scale is 0.5
    // again.
    stage = platform::classic::Stage::create(300, 512);
    auto& portrait = make(100, 50);
    EXPECT_EQ(portrait.container()->scaleX(), 0.5);
    EXPECT_EQ(portrait.container()->scaleY(), 0.5);
}

TEST_F(InGameAdTest, AShutDownBoxIgnoresItsLateFeedAndIsNeverUsedAgain) {
    // The delay makes sure that the box is shut down while its feed is still on the way.
    serverFeed(Reply(200, feedOf({"1"})).after(100));
    auto& ad = make();
    ad.shutdownAd();
    // A second shutdown must do no harm.
    ad.shutdownAd();
    settle();
    // The condition is never met, so the loop runs for the full 300, well past the delayed reply.
    fakes::http::runTurnsUntil(
        loop, [&] { return false; }, 300);
    EXPECT_TRUE(ad.disposed());
    EXPECT_FALSE(ad.adRotator());
    EXPECT_EQ(stage->numChildren(), 1);
    // Neither loading nor showing brings a shut down box back: the game stays the only child of
    // the stage.
    ad.loadAndShowAd(10, 10);
    ad.showAd();
    EXPECT_EQ(stage->numChildren(), 1);
}

// The box hidden before its feed arrives stays hidden, and shows its advert when shown again
// (the launcher hides it while a game runs and shows it on the player's return).
TEST_F(InGameAdTest, ABoxHiddenBeforeItsFeedStaysHiddenAndShowsItsAdvertLater) {
    serverFeed(Reply(200, feedOf({"1", "2"})).after(100));
    auto& ad = make();
    ad.hideAd();
    settle();
    // Hiding does not stop the loading: the rotator is made, but its container stays off the
    // stage.
    ASSERT_TRUE(ad.adRotator());
    EXPECT_FALSE(ad.container()->parent());
    // Moving on works while the box is hidden, so it comes back with advert 2 and not with advert
    // 1.
    ad.showNextAd();
    ad.showAd();
    EXPECT_EQ(stage->getChildIndex(ad.container().get()), InGameAd::STAGE_LAYER);
    EXPECT_EQ(ad.container()->getChildAt(0), ad.adRotator());
    EXPECT_EQ(ad.adRotator()->currentAdvert()->id, "2");
    ad.hideAd();
    EXPECT_FALSE(ad.container()->parent());
}

}  // namespace
}  // namespace qmgamewrapper::advertbox
