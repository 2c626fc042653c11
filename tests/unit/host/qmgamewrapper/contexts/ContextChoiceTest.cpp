/*
 * Checks how the store setting selects a context and what that context then holds: platform
 * number, name, URL handler, default link, flags and site addresses. Contexts come either from
 * ContextChoice::setContext, which also installs the result in QMGameWrapper::ctx, or straight
 * from the AppContext factories. Most checks run over tables whose rows name the input and the
 * expected fields or log lines. Contexts take their settings when they are made, so a test loads
 * settings first and makes a new context after each change.
 */
#include "host/qmgamewrapper/contexts/ContextChoice.h"

#include <optional>
#include <string>
#include <vector>

#include "ContextFixture.h"
#include "host/qmgamewrapper/contexts/SchemeGuard.h"
#include "host/qmgamewrapper/urlHandlers/NabiURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/NookURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/SnappCloudURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/StandardURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/iOSURLHandler.h"

namespace qmgamewrapper::contexts::test {
namespace {

using ContextChoiceTest = ContextFixture;

// Names the concrete handler types so that a table row can state which one it expects.
enum class Handler { Standard, Nook, Nabi, SnappCloud, IOS };

// The handler sits inside a SchemeGuard and is unwrapped first. Without a guard the pointer stays
// null, every cast fails and the expectation at the end reports it. Standard is tried last, so a
// special handler that derived from it would still be told apart.
Handler kindOf(const AppContext& context) {
    auto* guard = dynamic_cast<SchemeGuard*>(context.urlHandler.get());
    auto* handler = guard ? guard->handler().get() : nullptr;
    if (dynamic_cast<urlHandlers::NookURLHandler*>(handler))
        return Handler::Nook;
    if (dynamic_cast<urlHandlers::NabiURLHandler*>(handler))
        return Handler::Nabi;
    if (dynamic_cast<urlHandlers::SnappCloudURLHandler*>(handler))
        return Handler::SnappCloud;
    if (dynamic_cast<urlHandlers::iOSURLHandler*>(handler))
        return Handler::IOS;
    EXPECT_TRUE(dynamic_cast<urlHandlers::StandardURLHandler*>(handler));
    return Handler::Standard;
}

TEST_F(ContextChoiceTest, EachSettingValueMakesItsStoresContext) {
    struct Case {
        // No value stands for a build without the setting, which is distinct from a setting that
        // is present but empty.
        std::optional<std::string> ctx;
        int32_t platform;
        const char* name;
        Handler handler;
        const char* defaultLink;
        bool useMoreGames;
        bool testing;
        const char* debugLine;
    };
    constexpr const char* kAmazon = "https://www.amazon.com/gp/mas/dl/android?p=";
    // Several settings share a context: "nookhub" gives nook and "appebee" gives googleplay.
    // "mobiroo" takes ark's number and name but keeps more games on, where "ark" has it off. The
    // setting "mobil8" yields the name "mobile8". Matching is case-sensitive, so "Googleplay" ends
    // at the desktop context just as an empty or absent setting does.
    const Case cases[] = {
        {"nook", 0, "nook", Handler::Nook, "NA", true, false, "Nook Context"},
        {"nookhub", 0, "nook", Handler::Nook, "NA", true, false, "NookHub Context"},
        {"amazon", 1, "amazon", Handler::Standard, kAmazon, true, false, "Amazon Context"},
        {"appworld", 4, "appworld", Handler::Standard, "NA", true, false, "AppWorld Context"},
        {"nabi", 5, "nabi", Handler::Nabi, "NA", true, false, "Nabi Context"},
        {"googleplay", 6, "googleplay", Handler::Standard,
         "https://play.google.com/store/apps/details?id=", true, false, "Google Context"},
        {"tstore", 12, "tstore", Handler::Standard, "NA", true, false, "tStore Context"},
        {"appebee", 6, "googleplay", Handler::Standard,
         "https://play.google.com/store/apps/details?id=", true, false, "appebee Context"},
        {"ark", 7, "ark", Handler::Standard, "NA", false, false, "Ark Context"},
        {"meep", 10, "meep", Handler::Standard, "meepstore://details?id=", true, false,
         "Meep Context"},
        {"mobil8", 15, "mobile8", Handler::Standard, "NA", false, false, "Mobil8 Context"},
        {"opera", 16, "opera", Handler::Standard, "https://apps.opera.com/en_ua/?package=", true,
         false, "Opera Context"},
        {"synapsy", 13, "synapsy", Handler::Standard, "https://www.synapsy.com/kbzmobile/apk/",
         true, false, "Synapsy"},
        {"mobiroo", 7, "ark", Handler::Standard, "NA", true, false, "Ark Context"},
        {"samsung", 3, "samsung", Handler::Standard, "samsungapps://ProductDetail/", true, false,
         "Samsung Context"},
        {"desktop", 2, "desktop", Handler::Standard, kAmazon, true, true, "Desktop Context"},
        {"snappcloud", 8, "snappcloud", Handler::SnappCloud, "NA", true, false,
         "SnappCloud Context Created"},
        {"ios", 9, "ios", Handler::IOS, "NA", true, false, "iOS Context Created"},
        {std::nullopt, 2, "desktop", Handler::Standard, kAmazon, true, true, "Unkown Context"},
        {"", 2, "desktop", Handler::Standard, kAmazon, true, true, "Unkown Context"},
        {"Googleplay", 2, "desktop", Handler::Standard, kAmazon, true, true, "Unkown Context"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctx.value_or("(none)"));
        // A new capture for each row keeps a debug line of an earlier row from satisfying this
        // one.
        platform::runtime::LogCapture lines;
        auto context = ContextChoice::setContext(c.ctx);
        // Compares the pointers: the context returned must be the very object that was installed,
        // not an equal copy. The test stops here otherwise, since the later checks read through
        // it.
        ASSERT_EQ(QMGameWrapper::ctx, context);
        EXPECT_EQ(context->platform, c.platform);
        EXPECT_EQ(context->getPlatformName(), c.name);
        EXPECT_EQ(kindOf(*context), c.handler);
        EXPECT_EQ(context->defaultDirectLink, c.defaultLink);
        EXPECT_EQ(context->useMoreGames, c.useMoreGames);
        EXPECT_EQ(context->testing, c.testing);
        // The file name follows the platform name rather than the setting, so "mobil8" leads to
        // "ads/adverts-mobile8.xml" and "nookhub" to "ads/adverts-nook.xml".
        EXPECT_EQ(context->localAdURL, std::string("ads/adverts-") + c.name + ".xml");
        EXPECT_TRUE(lines.contains(std::string("[DEBUG] ") + c.debugLine));
        EXPECT_EQ(context->yOffset, 0);
        // No store changes these fields from zero and false; a context that begins to do so needs
        // a column of its own in the table.
        EXPECT_FALSE(context->skipSplash || context->wrapperTapToResume || context->developer);
    }
}

// A setting that names no store falls back to the desktop as before, and says so; a build
// without the setting is the desktop build and says nothing.
TEST_F(ContextChoiceTest, ASettingThatNamesNoStoreIsSaid) {
    struct Case {
        std::optional<std::string> ctx;
        // Tells whether the fallback message is expected. An absent setting and an explicit
        // "desktop" give the same context as an unknown name, but silently.
        bool said;
    };
    for (const auto& c : std::vector<Case>{{"", true},
                                           {"Googleplay", true},
                                           {"steam", true},
                                           {std::nullopt, false},
                                           {"desktop", false}}) {
        SCOPED_TRACE(c.ctx.value_or("(none)"));
        platform::runtime::LogCapture lines;
        EXPECT_EQ(ContextChoice::setContext(c.ctx)->getPlatformName(), "desktop");
        // Comparing the two flags checks both directions: the message must be there for a true row
        // and must be missing for a false one.
        EXPECT_EQ(lines.contains("names no store; the desktop context is used"), c.said);
    }
}

TEST_F(ContextChoiceTest, TheMakersSitesComeFromTheSettingsAndOnlyOverHttps) {
    auto context = AppContext::googlePlayContext();
    // The fixture loads settings without these entries, and both addresses are then empty.
    EXPECT_EQ(context->inGameAdURL, "");
    EXPECT_EQ(context->moreGamesBaseURL, "");
    settings(R"(<text lang="adu">https://ads.moss.example</text>)"
             R"(<text lang="mgu">https://games.moss.example/more/</text>)");
    context = AppContext::googlePlayContext();
    // The ad address is the setting followed by a fixed path and the platform name; the more-games
    // address below is the setting unchanged.
    EXPECT_EQ(context->inGameAdURL, "https://ads.moss.example/selector/ads/?d=googleplay");
    EXPECT_EQ(context->moreGamesBaseURL, "https://games.moss.example/more/");
    settings(R"(<text lang="adu">http://ads.moss.example</text>)"
             R"(<text lang="mgu">ftp://games.moss.example/</text>)");
    context = AppContext::mobirooContext();
    // A refused address is left empty and not rewritten to https. Each refusal is logged with the
    // name of its setting and the reason.
    EXPECT_EQ(context->inGameAdURL, "");
    EXPECT_EQ(context->moreGamesBaseURL, "");
    EXPECT_TRUE(log.contains("setting adu is not used: plain http is refused"));
    EXPECT_TRUE(log.contains("setting mgu is not used: scheme ftp is refused"));
}

TEST_F(ContextChoiceTest, OnlyTheDesktopContextReadsTheWindowSize) {
    settings(R"(<text lang="wid">800</text><text lang="hei">tall</text>)");
    // The other store has to come first: the log gathers lines for the whole test, so a desktop
    // message made earlier would break the check that nothing was said.
    ContextChoice::setContext("googleplay");
    EXPECT_FALSE(log.contains("no window size"));
    // No window is open here; the headless host scenario sees the window take the size.
    ContextChoice::setContext("desktop");
    // Only the height is named: "tall" is not a number, whereas the width of 800 can be used.
    EXPECT_TRUE(log.contains("Desktop context: setting hei is no window size: \"tall\""));
}

TEST_F(ContextChoiceTest, EachContextPassesOnlyTheWebsAndItsOwnStoresSchemes) {
    struct Case {
        // The rows hold factory functions and not contexts, so each context is made inside the
        // loop, one at a time.
        std::shared_ptr<AppContext> (*factory)();
        std::vector<std::string> passes;
        std::vector<std::string> dropped;
    };
    // "HTTPS" passes, so the comparison ignores letter case. Stores do not share their schemes:
    // nook drops "nabidetails" and nabi drops "nookdetails". The desktop context drops "amzn" even
    // though its default link leads to the same store, because that link is an https address.
    const Case cases[] = {
        {&AppContext::googlePlayContext, {"http", "HTTPS", "market"}, {"amzn", "file", "intent"}},
        {&AppContext::amazonContext, {"https", "amzn"}, {"market", "javascript"}},
        {&AppContext::nookContext, {"nookdetails", "https"}, {"nabidetails", "market"}},
        {&AppContext::nabiContext, {"nabidetails"}, {"nookdetails"}},
        {&AppContext::snappCloudContext, {"appplace"}, {"market"}},
        {&AppContext::iOSContext, {"itms-apps", "itms-appss"}, {"something", "market"}},
        {&AppContext::samsungContext, {"samsungapps"}, {"market"}},
        {&AppContext::meepContext, {"meepstore"}, {"market"}},
        {&AppContext::appWorldContext, {"appworld"}, {"market"}},
        {&AppContext::desktopContext, {"https"}, {"amzn", "mailto", "data"}},
        {&AppContext::tstoreContext, {"http"}, {"market"}},
    };
    for (const auto& c : cases) {
        auto context = c.factory();
        SCOPED_TRACE(context->getPlatformName());
        // The cast is to a reference, so a handler that is not a SchemeGuard throws and fails the
        // test instead of skipping the row.
        auto& guard = dynamic_cast<SchemeGuard&>(*context->urlHandler);
        for (const auto& scheme : c.passes)
            EXPECT_TRUE(guard.allows(scheme)) << scheme;
        for (const auto& scheme : c.dropped)
            EXPECT_FALSE(guard.allows(scheme)) << scheme;
    }
}

}  // namespace
}  // namespace qmgamewrapper::contexts::test
