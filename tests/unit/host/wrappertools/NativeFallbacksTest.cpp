/*
 * Pins down what the static wrappers around native extensions answer when the extension is
 * missing, when its call fails and when it replies. Two tables cover the plain cases, one for
 * operations that return a value and one for those that return nothing; both run the same call
 * against a cleared registry, a failing extension and a replying one. Separate tests follow the
 * device id, the referral record, the referral log, tool events and the operations that do let a
 * native error through. The registry and the network source are shared state, so the fixture puts
 * them back after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "fakes/extensions/ToolLog.h"
#include "host/extensions/ReferralExtension.h"
#include "host/tessid/Tessid.h"
#include "host/wrappertools/UniqueID.h"
#include "host/wrappertools/WrapperTools.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/runtime/Folders.h"
#include "platform/sys/NetworkInterfaces.h"

namespace {

using extensions::ReferralExtension;
using platform::ext::ExtensionRegistry;
using platform::ext::ScriptedExtension;
using platform::value::List;
using platform::value::Value;
using tessid::Tessid;
using wrappertools::WrapperTools;

class NativeFallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The generated device id is stored in a file, so the folders point into a temporary one
        // that belongs to this test.
        platform::runtime::Folders::configure(folder.path(), folder.path(), folder.path());
        // With no network interfaces the id cannot come from the hardware address of the machine
        // that runs the tests.
        platform::sys::NetworkInterfaces::setSource(
            [] { return std::vector<platform::sys::NetworkInterface>{}; });
    }
    void TearDown() override {
        ExtensionRegistry::clear();
        platform::sys::NetworkInterfaces::setSource({});
    }

    fakes::TempFolder folder;
};

/// One text operation: what it answers with no extension, with a failing one, and what it
/// makes of an answer.
struct TextCase {
    const char* name;
    const char* extensionId;
    const char* function;
    // Results are compared as text, so operations that return a number are wrapped in a
    // conversion.
    std::function<std::string()> call;
    std::string withoutExtension, onError;
    Value answer;
    std::string answered;
};

TEST_F(NativeFallbacksTest, TextOperationsGiveTheirFallbacks) {
    // Where the two fallbacks differ, as with "unknown(1)" and "unknown(2)", the answer itself
    // tells a missing extension from a failed call. The mouse rows show six decimals because
    // std::to_string formats floating-point numbers that way; the native answer 3 is an integer
    // and still comes out as "3.000000".
    const std::vector<TextCase> cases = {
        {"Tessid.getPackageName", Tessid::EXTENSION_ID, "getPackageName", Tessid::getPackageName,
         "unknown", "", "com.moss.app", "com.moss.app"},
        {"ReferralExtension.getReferralTag", ReferralExtension::EXTENSION_ID, "getReferralTag",
         [] { return ReferralExtension::getReferralTag(); }, "", "unknown(2)", "appebee",
         "appebee"},
        {"ReferralExtension.getDeviceID", ReferralExtension::EXTENSION_ID, "getDeviceID",
         ReferralExtension::getDeviceID, "x0000000-00000000", "x100000-00000000", "abc-1", "abc-1"},
        {"ReferralExtension.getPackageName", ReferralExtension::EXTENSION_ID, "getPackageName",
         ReferralExtension::getPackageName, "unknown(1)", "unknown(2)", "com.moss.app",
         "com.moss.app"},
        {"WrapperTools.getMouseX", WrapperTools::EXTENSION_ID, "getMouseX",
         [] { return std::to_string(WrapperTools::getMouseX()); }, "-1.000000", "-1.000000", 12.5,
         "12.500000"},
        {"WrapperTools.getMouseY", WrapperTools::EXTENSION_ID, "getMouseY",
         [] { return std::to_string(WrapperTools::getMouseY()); }, "-1.000000", "-1.000000", 3,
         "3.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the extension of the row before, which several rows share, so that the first
        // call really finds none.
        ExtensionRegistry::clear();
        EXPECT_EQ(c.call(), c.withoutExtension);
        auto native = ScriptedExtension::install(c.extensionId);
        native->fail(c.function, "native failure");
        EXPECT_EQ(c.call(), c.onError);
        native->reply(c.function, c.answer);
        EXPECT_EQ(c.call(), c.answered);
        // The failing and the answered call both reached the native side: a failure is not
        // remembered, and the next call asks again.
        EXPECT_EQ(native->callCount(c.function), 2u);
    }
}

TEST_F(NativeFallbacksTest, WithoutADeviceIdTheDeviceUsesItsOwnHashedId) {
    // Computed once and compared throughout, which works because the raw id is kept in storage and
    // read back on later calls.
    std::string own = wrappertools::UniqueID::hash(wrappertools::UniqueID::getUniqueID());
    EXPECT_EQ(Tessid::getTessid(), own) << "no extension: not the shared \"unknown\"";
    auto native = ScriptedExtension::install(Tessid::EXTENSION_ID);
    native->fail("getTessid", "native failure");
    EXPECT_EQ(Tessid::getTessid(), own);
    // An empty answer counts as no id and leads to the same fallback as a failure.
    native->reply("getTessid", "");
    EXPECT_EQ(Tessid::getTessid(), own);
    native->reply("getTessid", "publisher-id-7");
    // An id from the native side is returned as it is; only the device's own id is hashed.
    EXPECT_EQ(Tessid::getTessid(), "publisher-id-7");
}

TEST_F(NativeFallbacksTest, TheHashedDeviceIdIsTwoChecksumsOfTheRawId) {
    auto native = ScriptedExtension::install(WrapperTools::EXTENSION_ID);
    native->reply("getAndroidID", "abc");
    // The first half is the CRC-32 of "abc" and the second its Adler-32, each as eight hexadecimal
    // digits.
    EXPECT_EQ(WrapperTools::getDeviceID(), "352441C2-024D0127");
    // Despite its name this returns the hashed form as well, not the raw native id.
    EXPECT_EQ(WrapperTools::getAndroidID(), "352441C2-024D0127");
    native->reply("getAndroidID", "");
    // Both checksums of empty input are fixed, 0 and 1, so hashing an empty id would give every
    // such device the same value. That is why the wrapper must turn to its fallback instead.
    EXPECT_EQ(wrappertools::UniqueID::hash(""), "00000000-00000001");
    EXPECT_NE(WrapperTools::getDeviceID(), "00000000-00000001") << "an empty id is no id";
    native->fail("getAndroidID", "native failure");
    std::string fallback = WrapperTools::getDeviceID();
    EXPECT_EQ(fallback, wrappertools::UniqueID::hash(wrappertools::UniqueID::getUniqueID()));
    // Two halves of eight digits and the dash between them make 17 characters.
    EXPECT_EQ(fallback.size(), 17u);
    EXPECT_EQ(fallback.find_first_not_of("0123456789ABCDEF-"), std::string::npos) << fallback;
}

TEST_F(NativeFallbacksTest, TheReferralIsBuiltFromTheFlatList) {
    // Without the extension the answer is the boolean false and not a record, so callers must
    // check the kind of value before reading keys.
    EXPECT_EQ(ReferralExtension::getReferral(), Value(false));
    auto native = ScriptedExtension::install(ReferralExtension::EXTENSION_ID);
    native->fail("getReferral", "native failure");
    Value failed = Value::record();
    // The marker is the text "false", not a boolean, so a plain truth test on it could mislead a
    // caller.
    failed.set("transmitted", "false");
    EXPECT_EQ(ReferralExtension::getReferral(), failed);
    // Keys and values alternate in one flat list. The fifth item has no partner and becomes a key
    // with a null value, so has() is true for it while reading it gives null.
    native->reply("getReferral", List{"raw_referrer", "utm_source=x", "campaign", "spring", "odd"});
    Value referral = ReferralExtension::getReferral();
    EXPECT_EQ(referral["raw_referrer"], Value("utm_source=x"));
    EXPECT_EQ(referral["campaign"], Value("spring"));
    EXPECT_TRUE(referral.has("odd")) << "the last key of an odd list";
    EXPECT_TRUE(referral["odd"].isNull());
}

TEST_F(NativeFallbacksTest, TheReferralLogKeepsItsNewestLinesWhileSwitchedOn) {
    ReferralExtension::getLog(0);
    // Logging has not been switched on yet, so this line must leave no trace.
    ReferralExtension::log({"not", "kept"});
    EXPECT_EQ(ReferralExtension::getLog(), "") << "off at start";
    auto native = ScriptedExtension::install(ReferralExtension::EXTENSION_ID);
    native->reply("setLogging", {});
    ReferralExtension::setLoggingEnabled(true);
    // The switch is also passed on to the native side, not only kept in the wrapper.
    EXPECT_EQ(native->calls().back().args, (List{true}));
    for (int i = 1; i <= 5; ++i)
        ReferralExtension::log({"line", std::to_string(i)});
    // Asking for two lines also cuts the stored log down to them: of the five lines written, the
    // call after this one finds just 4 and 5.
    EXPECT_EQ(ReferralExtension::getLog(2), "line 4\nline 5");
    EXPECT_EQ(ReferralExtension::getLog(), "line 4\nline 5") << "the older lines are gone";
    native->fail("setLogging", "native failure");
    // The wrapper's own switch must change even though the native call fails; otherwise "after"
    // would appear below. Switching off keeps the lines already stored.
    ReferralExtension::setLoggingEnabled(false);
    ReferralExtension::log({"after"});
    EXPECT_EQ(ReferralExtension::getLog(), "line 4\nline 5");
}

/// One operation that answers nothing: it must reach the native side with its arguments and
/// must not fail, with or without an extension that fails.
struct VoidCase {
    const char* extensionId;
    const char* function;
    std::function<void()> call;
    List args;
};

TEST_F(NativeFallbacksTest, OperationsWithoutAResultNeverFail) {
    using W = WrapperTools;
    const char* tools = W::EXTENSION_ID;
    // The last column is the exact argument list the native side must see. The interstitial
    // appears twice because a call without a location sends no argument at all, rather than an
    // empty or null one.
    const std::vector<VoidCase> cases = {
        {tools, "logDebug", [] { W::logDebug("T", "m"); }, {"T", "m"}},
        {tools, "logError", [] { W::logError("T", "m"); }, {"T", "m"}},
        {tools, "launchNabiStore", [] { W::launchNabiStore("id1"); }, {"id1"}},
        {tools, "makeToast", [] { W::makeToast("hi"); }, {"hi"}},
        {tools, "initGameCircle", [] { W::initGameCircle(); }, {}},
        {tools,
         "submitGameCircleScore",
         [] { W::submitGameCircleScore("b", 7, "u"); },
         {"b", 7, "u"}},
        {tools, "showGameCircleScoreboard", [] { W::showGameCircleScoreboard("b"); }, {"b"}},
        {tools,
         "setGameCircleAchievementProgress",
         [] { W::setGameCircleAchievementProgress("a", 0.5); },
         {"a", 0.5}},
        {tools, "showGameCircleAchievements", [] { W::showGameCircleAchievements(); }, {}},
        {tools, "initPocketChange", [] { W::initPocketChange("p"); }, {"p"}},
        {tools, "initPocketChangeInTestMode", [] { W::initPocketChangeInTestMode("p"); }, {"p"}},
        {tools, "showPocketChangeRewards", [] { W::showPocketChangeRewards(); }, {}},
        {tools, "showPocketChangeShop", [] { W::showPocketChangeShop(); }, {}},
        {tools, "initChartBoost", [] { W::initChartBoost("app", "sig"); }, {"app", "sig"}},
        {tools, "chartBoostShowInterstitial", [] { W::chartBoostShowInterstitial(); }, {}},
        {tools, "chartBoostShowInterstitial", [] { W::chartBoostShowInterstitial("m"); }, {"m"}},
        {tools, "chartBoostShowMoreApps", [] { W::chartBoostShowMoreApps(); }, {}},
        {tools, "initMouseEvents", [] { W::initMouseEvents(); }, {}},
        {Tessid::EXTENSION_ID,
         "log",
         [] {
             // The native function is called "log" here, and the list becomes its arguments
             // directly instead of one nested list.
             Tessid::logcat({"a", 1});
         },
         {"a", 1}},
        {ReferralExtension::EXTENSION_ID, "init", [] { ReferralExtension::init(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        ExtensionRegistry::clear();
        // First round: no extension is installed, and the call has to pass without an exception.
        EXPECT_NO_THROW(c.call());
        auto native = ScriptedExtension::install(c.extensionId);
        native->fail(c.function, "native failure");
        EXPECT_NO_THROW(c.call());
        native->reply(c.function, {});
        c.call();
        // The failed call is counted too, which shows the error arose on the native side and was
        // swallowed by the wrapper. The assertion ends the test on a mismatch, since the next line
        // reads the last call.
        ASSERT_EQ(native->callCount(c.function), 2u);
        EXPECT_EQ(native->calls().back().args, c.args);
    }
}

TEST_F(NativeFallbacksTest, ToolStatusEventsGoToTheNativeLog) {
    fakes::extensions::ToolLog tool;
    tool.native->reply("initGameCircle", {});
    tool.native->reply("initChartBoost", {});
    WrapperTools::initGameCircle();
    // Started twice on purpose: each event below must still be logged once, so the status listener
    // may not be added again.
    WrapperTools::initGameCircle();
    tool.native->raiseStatus("qmGameCircleReady", "signed in");
    tool.native->raiseStatus("qmScoreSubmitError", "offline");
    // An event code the wrapper does not know adds no line.
    tool.native->raiseStatus("somethingElse", "x");
    EXPECT_EQ(tool.lines(), (std::vector<std::string>{
                                "WrapperToolsLib: GameCircle Ready Event: signed in",
                                "WrapperToolsLib: GameCircle Score Submit Error Event: offline",
                            }));
    tool.native->fail("chartBoostShowInterstitial", "native failure");
    WrapperTools::chartBoostShowInterstitial();
    // Failures of a call are logged under "WrapperTools", while events carry the prefix
    // "WrapperToolsLib".
    EXPECT_EQ(tool.lines().back(), "WrapperTools: chartBoostShowInterstitial Error");
}

TEST_F(NativeFallbacksTest, ABuildWithoutExtensionsReportsNoInstall) {
    // Has to return quietly with no extension installed; an exception here would fail the test.
    ReferralExtension::run("googleplay");
    // The missing extension shows as empty text here but as an empty optional for the package
    // list.
    EXPECT_EQ(WrapperTools::getLocaleCountry(), "");
    EXPECT_EQ(WrapperTools::getInstalledPackageIDs(), std::nullopt);
    auto native = ScriptedExtension::install(WrapperTools::EXTENSION_ID);
    native->fail("getLocaleCountry", "no locale");
    // Unlike the text operations in the table above, this one has no fallback for a native
    // failure.
    EXPECT_THROW(WrapperTools::getLocaleCountry(), std::runtime_error) << "reaches the caller";
    native->reply("getLocaleCountry", "GB");
    EXPECT_EQ(WrapperTools::getLocaleCountry(), "GB");
}

}  // namespace
