#include "host/qmgamewrapper/contexts/DirectLinks.h"

#include <string>
#include <vector>

#include "ContextFixture.h"
#include "host/qmgamewrapper/AppContext.h"

namespace qmgamewrapper::contexts::test {
namespace {

using Links = std::vector<std::pair<std::string, std::string>>;

Links pairs(const std::vector<urlHandlers::AppPurchasePageLinks>& links) {
    Links out;
    for (const auto& l : links)
        out.emplace_back(l.packageName, l.url);
    return out;
}

const std::string kFile =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<directLinks>\n"
    "  <googleplay>\n"
    "    <link name=\"com.tembrik.one\" uri=\"market://details?id=com.tembrik.one\"/>\n"
    "    <link name=\"two\" uri=\"https://play.google.com/store/apps/details?id=two\"/>\n"
    "    <other name=\"skipped\" uri=\"market://x\"/>\n"
    "  </googleplay>\n"
    "  <amazon><link name=\"one\" uri=\"amzn://apps/android?p=one\"/><link/></amazon>\n"
    "  <ark><link name=\"ark\" uri=\"https://ark.example/ark\"/></ark>\n"
    "</directLinks>\n";

TEST(DirectLinksReadTest, ThePlatformsLinksInOrderAndNoneForTextThatIsNoXML) {
    EXPECT_EQ(pairs(*DirectLinks::read(kFile, "googleplay")),
              (Links{{"com.tembrik.one", "market://details?id=com.tembrik.one"},
                     {"two", "https://play.google.com/store/apps/details?id=two"}}));
    EXPECT_EQ(pairs(*DirectLinks::read(kFile, "amazon")),
              (Links{{"one", "amzn://apps/android?p=one"}, {"", ""}}));
    EXPECT_TRUE(DirectLinks::read(kFile, "nook")->empty());
    EXPECT_FALSE(DirectLinks::read("<directLinks><amazon>", "amazon"));
    EXPECT_FALSE(DirectLinks::read("", "amazon"));
}

using DirectLinksTest = ContextFixture;

TEST_F(DirectLinksTest, TheFileIsReadOnTheNextTurnAndGooglePlayAddsTheReferrer) {
    directLinks(kFile);
    auto google = AppContext::googlePlayContext();
    auto amazon = AppContext::amazonContext();
    auto mobiroo = AppContext::mobirooContext();
    EXPECT_TRUE(google->directLinks.empty());
    loop.runTurn();
    EXPECT_TRUE(debugged("links loaded"));
    EXPECT_EQ(pairs(google->directLinks),
              (Links{{"com.tembrik.one",
                      "market://details?id=com.tembrik.one&referrer=utm_source%3Dmoss.lantern"},
                     {"two",
                      "https://play.google.com/store/apps/details?id=two&referrer=utm_"
                      "source%3Dmoss.lantern"}}));
    EXPECT_EQ(pairs(amazon->directLinks).front().second, "amzn://apps/android?p=one");
    // Mobiroo builds read the ark element.
    EXPECT_EQ(pairs(mobiroo->directLinks), (Links{{"ark", "https://ark.example/ark"}}));
}

TEST_F(DirectLinksTest, AMissingOrBrokenFileLeavesNoLinks) {
    auto missing = AppContext::amazonContext();
    loop.runTurn();
    EXPECT_TRUE(missing->directLinks.empty());
    EXPECT_TRUE(debugged("Error loading direct link XML."));
    directLinks("<directLinks><amazon><link name='a' uri='amzn://a'/>");
    auto broken = AppContext::amazonContext();
    loop.runTurn();
    EXPECT_TRUE(broken->directLinks.empty());
    EXPECT_TRUE(debugged("Could not parse direct link xml data."));
}

TEST_F(DirectLinksTest, AContextThatGoesBeforeItsFileIsReadReadsNothing) {
    directLinks(kFile);
    AppContext::googlePlayContext().reset();
    loop.runTurn();
    EXPECT_FALSE(debugged("links loaded"));
    EXPECT_EQ(loop.pendingCalls(), 0u);
}

}  // namespace
}  // namespace qmgamewrapper::contexts::test
