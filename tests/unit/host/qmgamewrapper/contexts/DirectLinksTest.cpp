/*
 * Checks the reading of directLinks.xml at two levels. DirectLinks::read is called on plain
 * strings to see which links it returns, which it leaves out and what it logs. Whole contexts are
 * then made over a file in the application folder, where the reading waits for the next loop turn.
 * Results are turned into name and address pairs so that a list compares in one step, order
 * included.
 */
#include "host/qmgamewrapper/contexts/DirectLinks.h"

#include <optional>
#include <string>
#include <vector>

#include "ContextFixture.h"
#include "host/qmgamewrapper/AppContext.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::contexts::test {
namespace {

using Links = std::vector<std::pair<std::string, std::string>>;

Links pairs(const std::vector<urlHandlers::AppPurchasePageLinks>& links) {
    Links out;
    for (const auto& l : links)
        out.emplace_back(l.packageName, l.url);
    return out;
}

// Starts with a UTF-8 byte order mark, which must not upset the parser. It also holds an element
// that is not a link, and a link without attributes.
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
    // The bare link element is kept as a pair of empty strings rather than skipped.
    EXPECT_EQ(pairs(*DirectLinks::read(kFile, "amazon")),
              (Links{{"one", "amzn://apps/android?p=one"}, {"", ""}}));
    // A platform without an element gives an empty list, while text that cannot be parsed gives no
    // list at all. Callers can therefore tell "no links" from "no file worth reading".
    EXPECT_TRUE(DirectLinks::read(kFile, "nook")->empty());
    EXPECT_FALSE(DirectLinks::read("<directLinks><amazon>", "amazon"));
    EXPECT_FALSE(DirectLinks::read("", "amazon"));
}

// Faults of the file are each said in one line; links that run script or reach local files
// are left out as they are read, whatever their letter case or blanks.
TEST(DirectLinksReadTest, FaultsAreSaidAndUnsafeLinksLeftOut) {
    struct Case {
        const char* what;
        std::string xml;
        // No value means that the read itself must fail; a list means that it succeeds with just
        // these links.
        std::optional<Links> links;
        const char* line;
    };
    // Puts the link under test in front of a good one, so a row also shows that one bad link does
    // not cost the rest.
    auto file = [](const std::string& uri) {
        return "<directLinks><amazon><link name=\"bad\" uri=\"" + uri +
               "\"/><link name=\"good\" uri=\"amzn://good\"/></amazon></directLinks>";
    };
    const Links good{{"good", "amzn://good"}};
    // In the "blanks" row the address starts with a blank, and &#9; is a tab once the XML is
    // parsed. Both are disregarded, so " java\tscript:" is still recognised as "javascript:".
    const std::vector<Case> cases = {
        {"empty", "", std::nullopt, "directLinks.xml: the file is empty; no store links"},
        {"malformed", "<directLinks><amazon>", std::nullopt,
         "directLinks.xml: not well-formed XML"},
        {"no root", "<?xml version=\"1.0\"?>", std::nullopt, "no store links"},
        {"javascript", file("javascript:alert(1)"), good,
         "the link of \"bad\" is a \"javascript:\" link; it is left out"},
        {"upper case", file("JavaScript:alert(1)"), good, "is a \"javascript:\" link"},
        {"blanks", file(" java&#9;script:alert(1)"), good, "is a \"javascript:\" link"},
        {"file", file("file:///etc/passwd"), good, "is a \"file:\" link"},
        {"data", file("data:text/html,x"), good, "is a \"data:\" link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::runtime::LogCapture log;
        const auto links = DirectLinks::read(c.xml, "amazon");
        EXPECT_EQ(links.has_value(), c.links.has_value());
        if (links && c.links)
            EXPECT_EQ(pairs(*links), *c.links);
        // Exactly one line for each fault: the good link beside a bad one adds nothing to the log.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.line));
    }
}

using DirectLinksTest = ContextFixture;

TEST_F(DirectLinksTest, TheFileIsReadOnTheNextTurnAndGooglePlayAddsTheReferrer) {
    directLinks(kFile);
    auto google = AppContext::googlePlayContext();
    auto amazon = AppContext::amazonContext();
    auto mobiroo = AppContext::mobirooContext();
    // Making the context only schedules the read; the list fills during the turn below.
    EXPECT_TRUE(google->directLinks.empty());
    loop.runTurn();
    EXPECT_TRUE(debugged("links loaded"));
    // The links already have a query, so the referrer is joined with "&", and its own "=" is
    // written as %3D to stay inside the value. The amazon link below is unchanged.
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
    // The closing tags are missing, so even the complete link inside is not taken. The file is
    // written after the first turn, which has therefore met an empty folder.
    directLinks("<directLinks><amazon><link name='a' uri='amzn://a'/>");
    auto broken = AppContext::amazonContext();
    loop.runTurn();
    EXPECT_TRUE(broken->directLinks.empty());
    EXPECT_TRUE(debugged("Could not parse direct link xml data."));
}

TEST_F(DirectLinksTest, AContextThatGoesBeforeItsFileIsReadReadsNothing) {
    directLinks(kFile);
    // The temporary is the sole owner, so the context is destroyed with its read still scheduled.
    // The turn must then neither touch it nor load anything.
    AppContext::googlePlayContext().reset();
    loop.runTurn();
    EXPECT_FALSE(debugged("links loaded"));
    // The scheduled read must not linger in the loop either.
    EXPECT_EQ(loop.pendingCalls(), 0u);
}

}  // namespace
}  // namespace qmgamewrapper::contexts::test
