/*
 * Drives the link handlers of several stores and checks where a link ends up: in the link opener,
 * in a call to a native extension, or nowhere, and whether it is reported as a statistic. A test
 * parses a link with SimpleURL, passes it to a handler's handleURL and then compares the opened
 * links, the scripted extension's recorded calls and the requests that reached a local server. The
 * link opener, the game-data API and the extension registry are reached through static calls, so
 * the fixture sets them up before a test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/android/AndroidOS.h"
#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/urlHandlers/NabiURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/NookURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/SnappCloudURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/StandardURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/iOSURLHandler.h"
#include "host/wrappertools/WrapperTools.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/http/HttpClient.h"
#include "platform/http/PercentEncoding.h"
#include "platform/runtime/Log.h"
#include "platform/sys/LinkOpener.h"

namespace qmgamewrapper::urlHandlers {
namespace {

using apis::QMGameDataAPI;
using platform::ext::ScriptedExtension;
using platform::sys::LinkOpener;
using platform::value::Value;

TEST(SimpleURLTest, SplitsAtTheFirstSchemeMark) {
    struct Case {
        std::string link;
        std::optional<std::string> protocol;
        std::string rest;
    };
    // The first "://" decides, so the one inside the query of the first link stays in the rest. A
    // link without the mark has no protocol at all, while "://odd" has an empty one; callers can
    // tell the two apart.
    const Case cases[] = {
        {"https://a.example/x?u=http://b", "https", "a.example/x?u=http://b"},
        {"nookdetails://2940012345", "nookdetails", "2940012345"},
        {"no scheme here", std::nullopt, "no scheme here"},
        {"://odd", "", "odd"},
    };
    for (const auto& c : cases) {
        auto url = SimpleURL::parseString(c.link);
        EXPECT_EQ(url.protocol, c.protocol) << c.link;
        EXPECT_EQ(url.rest, c.rest) << c.link;
        // Joining works as the reverse of parsing once there is a protocol, even an empty one: ""
        // and "odd" give "://odd" again.
        if (c.protocol) {
            EXPECT_EQ(url.toString(), c.link);
        }
    }
}

/// Handlers against a local game-data server (stat 6) and scripted store extensions.
class URLHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server's address is handed over only in this settings text, so the settings are
        // loaded before the data API is started.
        ALSettings::loadXML("<application><id>moss.lantern</id><description><text lang=\"gdu\">" +
                            server.url("") + "</text></description></application>");
        server.route("GET", "/api/logStat", fakes::http::Reply(200, "{}", "application/json"));
        QMGameDataAPI::init("lantern", "d", "nook");
        LinkOpener::clearOpened();
        nook = ScriptedExtension::install(NookURLHandler::SHOP_EXTENSION_ID);
        // Value() is an empty answer: the tests care about the arguments of the call, not about
        // its result.
        nook->reply("showProductDetails", Value());
        os = ScriptedExtension::install(android::AndroidOS::EXTENSION_ID);
        os->reply("launchViewIntent", Value());
        tools = ScriptedExtension::install(wrappertools::WrapperTools::EXTENSION_ID);
        tools->reply("launchNabiStore", Value());
    }
    void TearDown() override {
        QMGameDataAPI::reset();
        platform::ext::ExtensionRegistry::clear();
        LinkOpener::clearOpened();
    }

    /// The data of every stat 6 the server received, after a short wait for stragglers.
    std::vector<std::string> counted(size_t expected) {
        fakes::http::runTurnsUntil(
            loop, [&] { return server.requestCount() >= expected; }, expected ? 5000 : 100);
        std::vector<std::string> data;
        // The link text travels in the query string of the request, in the field named data; the
        // other fields are passed over.
        for (const auto& r : server.received())
            for (const auto& [k, v] : platform::http::decodeForm(r.query))
                if (k == "data")
                    data.push_back(v);
        // Sorting makes the result independent of the order in which requests arrive. Expected
        // lists must therefore be written in sorted order, not in the order the links were
        // handled.
        std::sort(data.begin(), data.end());
        return data;
    }

    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    // The client below is built on this loop, so the loop has to be declared first; members are
    // destroyed in reverse, which lets the client go before its loop.
    platform::runtime::RunLoop loop{clock};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    // Held here as well as in the registry, so a test can still read the recorded calls after
    // uninstalling an extension.
    std::shared_ptr<ScriptedExtension> nook, os, tools;
};

TEST_F(URLHandlersTest, StandardCountsAndOpensWebAndStoreLinks) {
    StandardURLHandler handler;
    handler.handleURL(SimpleURL::parseString("https://moss.example/page"));
    handler.handleURL(SimpleURL::parseString("market://details?id=a.b"));
    EXPECT_EQ(LinkOpener::opened(),
              (std::vector<std::string>{"https://moss.example/page", "market://details?id=a.b"}));
    // The opener gets the whole link, but the statistic carries only the part after the scheme.
    // "details" sorts before "moss", although the web link was handled first.
    EXPECT_EQ(counted(2), (std::vector<std::string>{"details?id=a.b", "moss.example/page"}));
}

TEST_F(URLHandlersTest, LinksWithoutASchemeOrOfOtherSchemesAreDropped) {
    platform::runtime::LogCapture log;
    StandardURLHandler handler;
    for (const char* link :
         {"moss.example/page", "file:///etc/passwd", "javascript://x", "mailto://a@b.example"})
        handler.handleURL(SimpleURL::parseString(link));
    EXPECT_TRUE(LinkOpener::opened().empty());
    // A missing scheme and a refused one are logged differently, and the second message names the
    // scheme.
    EXPECT_TRUE(log.contains("dropped a link without a scheme"));
    EXPECT_TRUE(log.contains("refused a link of the scheme file"));
}

TEST_F(URLHandlersTest, NookOpensItsDetailsInTheShopAndCountsBoth) {
    NookURLHandler handler;
    handler.handleURL(SimpleURL::parseString("nookdetails://2940012345"));
    handler.handleURL(SimpleURL::parseString("https://moss.example/"));
    // An assertion that ends the test, because the next line indexes the recorded calls and needs
    // one to be there.
    ASSERT_EQ(nook->callCount("showProductDetails"), 1u);
    EXPECT_EQ(nook->calls()[0].args.at(0).asText(), "2940012345");
    // Only the web link shows up here: the product link went to the shop extension and has no
    // second way out through the opener.
    EXPECT_EQ(LinkOpener::opened(), (std::vector<std::string>{"https://moss.example/"}));
    EXPECT_EQ(counted(2), (std::vector<std::string>{"2940012345", "moss.example/"}));
}

TEST_F(URLHandlersTest, NabiOpensTheStoreThroughTheToolExtension) {
    NabiURLHandler handler;
    handler.handleURL(SimpleURL::parseString("nabidetails://moss.lantern"));
    ASSERT_EQ(tools->callCount("launchNabiStore"), 1u);
    // The extension gets the bare package id, with the nabidetails scheme already taken off.
    EXPECT_EQ(tools->calls().back().args.at(0).asText(), "moss.lantern");
    EXPECT_TRUE(LinkOpener::opened().empty());
    EXPECT_EQ(counted(1), (std::vector<std::string>{"moss.lantern"}));
}

TEST_F(URLHandlersTest, SnappCloudHandsTheWholeLinkToTheViewIntentUncounted) {
    SnappCloudURLHandler handler;
    handler.handleURL(SimpleURL::parseString("appplace://app/42"));
    ASSERT_EQ(os->callCount("launchViewIntent"), 1u);
    // The view intent needs the scheme to find an app, so the parsed link is put together again
    // instead of passing on "app/42".
    EXPECT_EQ(os->calls()[0].args.at(0).asText(), "appplace://app/42");
    EXPECT_TRUE(counted(0).empty());
}

TEST_F(URLHandlersTest, SnappCloudWithoutTheExtensionDoesNothing) {
    platform::ext::ExtensionRegistry::uninstall(android::AndroidOS::EXTENSION_ID);
    SnappCloudURLHandler handler;
    handler.handleURL(SimpleURL::parseString("appplace://app/42"));
    EXPECT_EQ(os->callCount("launchViewIntent"), 0u);
    // Without the extension there is no fallback to the link opener: the link is simply dropped,
    // and no exception comes out.
    EXPECT_TRUE(LinkOpener::opened().empty());
}

TEST_F(URLHandlersTest, IOSOpensAllButItsSpecialSchemeUncounted) {
    iOSURLHandler handler;
    handler.handleURL(SimpleURL::parseString("something://x"));
    handler.handleURL(SimpleURL::parseString("itms-apps://itunes.example/app"));
    // The scheme named "something" is the one held back here; the store link goes to the opener
    // with its scheme in place.
    EXPECT_EQ(LinkOpener::opened(), (std::vector<std::string>{"itms-apps://itunes.example/app"}));
    EXPECT_TRUE(counted(0).empty());
}

}  // namespace
}  // namespace qmgamewrapper::urlHandlers
