/*
 * Plays out program starts against a scripted referral extension and a local server that stands
 * for both destinations. A start reads the referral data from the extension, posts a form to each
 * destination that has not confirmed yet, and records a confirmation in a local store, which is
 * what silences that destination at later starts. The tests vary the replies, the referral tag,
 * the extension's failures and the settings, then look at the requests received and the stored
 * flags. The run loop must be turned after each run, because the reports finish only there.
 */
#include "host/extensions/ReferralTransmitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fakes/TempFolder.h"
#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/extensions/ReferralExtension.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/http/HttpClient.h"
#include "platform/http/PercentEncoding.h"
#include "platform/runtime/Folders.h"
#include "platform/storage/LocalStore.h"

namespace extensions {
namespace {

using fakes::http::Reply;
using platform::http::Variables;
using platform::value::List;
using platform::value::Value;

// This destination confirms only with status 200 and the body "true".
constexpr const char* kLogInstall = "/api/logInstall";
// This destination takes the body of its reply as it comes, and is contacted only when the
// referral tag is "appebee".
constexpr const char* kPartner = "/web_services/google_play_notification.php";

/// The referral extension's fake, both servers on one local server, and the done-flag store
/// in a temporary storage folder, so that a "start" is one run of ReferralExtension::run.
class ReferralTransmitterTest : public ::testing::Test {
protected:
    // Sets up the case where everything succeeds; tests then script or route again whatever they
    // want to differ. Folders and settings have to be in place before the first run, which reads
    // the addresses and writes the flags.
    void SetUp() override {
        platform::runtime::Folders::configure(folder.path(), folder.path(), folder.path());
        qmgamewrapper::ALSettings::loadXML("<application><description><text lang=\"gdu\">" +
                                           server.url("/") + "</text><text lang=\"apb\">" +
                                           server.url("") + "</text></description></application>");
        referral->reply("init", {});
        referral->reply("getDeviceID", "device 1");
        referral->reply("getPackageName", "com.moss app%");
        // A flat list of alternating keys and values. The value of raw_referrer becomes the field
        // referral_data, and every pair also becomes a field with the prefix ref_, such as
        // ref_campaign. The spaces, "&", "=" and "%" are there to make encoding visible.
        referral->reply("getReferral", List{"raw_referrer", "utm_source=x&y", "campaign", "a b%"});
        referral->reply("getReferralTag", "appebee");
        server.route("POST", kLogInstall, Reply(200, "true"));
        server.route("POST", kPartner, Reply(200, "anything"));
    }
    void TearDown() override { platform::ext::ExtensionRegistry::clear(); }

    /// One start: the report runs and every reply is handled.
    void start() {
        ReferralExtension::run("googleplay");
        // run returns while its reports are still on their way, so the loop is turned until none
        // is pending. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(fakes::http::runTurnsUntil(
            loop, [] { return ReferralExtension::pendingReports() == 0; }));
    }
    // Counts by path alone, over everything received since the test began; tests with several
    // starts compare against an earlier count.
    size_t postsTo(const std::string& path) {
        size_t n = 0;
        for (const auto& r : server.received())
            n += r.path == path;
        return n;
    }
    // Null until the destination has confirmed, then true.
    Value done(const std::string& destination) {
        return platform::storage::LocalStore::getLocal(ReferralTransmitter::STORE_NAME)
            ->get(destination);
    }

    fakes::TempFolder folder;
    // Comes before the client, whose initializer takes the loop; members are built in the order
    // they are declared.
    platform::runtime::RunLoop loop{std::make_shared<platform::runtime::VirtualClock>()};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    // Installed while the fixture is built, so SetUp can already script its replies.
    std::shared_ptr<platform::ext::ScriptedExtension> referral =
        platform::ext::ScriptedExtension::install(ReferralExtension::EXTENSION_ID);
};

TEST_F(ReferralTransmitterTest, EachDestinationIsReportedUntilItConfirms) {
    start();
    EXPECT_EQ(postsTo(kLogInstall), 1u);
    EXPECT_EQ(postsTo(kPartner), 1u);
    EXPECT_EQ(done("kbz"), Value(true));
    EXPECT_EQ(done("appebee"), Value(true)) << "any reply confirms the partner";
    start();
    // Still the two requests of the first start, so the stored flags stopped both destinations and
    // not just one.
    EXPECT_EQ(server.requestCount(), 2u) << "a confirmed destination is never contacted again";
}

TEST_F(ReferralTransmitterTest, TheFormEncodesTheFirstFiveFieldsTwice) {
    start();
    auto form = platform::http::decodeForm(server.received().at(0).body);
    // Returns the first match. The marker for a missing field keeps it apart from one that was
    // sent empty, and is wrapped in std::string because both returns of the lambda must have the
    // same type.
    auto field = [&](const std::string& name) {
        for (const auto& [key, value] : form) {
            if (key == name)
                return value;
        }
        return std::string("(missing)");
    };
    // decodeForm removes one layer of encoding, so a field encoded twice still shows one:
    // "com.moss app%" is read as "com.moss%20app%25". The tag and the context contain nothing to
    // escape and look the same either way.
    EXPECT_EQ(field("package_name"), "com.moss%20app%25");
    EXPECT_EQ(field("device_id"), "device%201");
    EXPECT_EQ(field("referral_tag"), "appebee");
    EXPECT_EQ(field("referral_data"), "utm_source%3Dx%26y");
    EXPECT_EQ(field("context"), "googleplay");
    EXPECT_EQ(field("ref_campaign"), "a b%") << "ref_ fields are encoded once";
    EXPECT_EQ(field("ref_raw_referrer"), "utm_source=x&y");
}

TEST_F(ReferralTransmitterTest, AnUnexpectedReplyOrAFailureIsRetriedAtTheNextStart) {
    struct Case {
        const char* name;
        Reply reply;
    };
    // The last case carries the confirming body with status 500, which shows that the body alone
    // is not enough.
    for (const auto& c : {Case{"false", Reply(200, "false")}, Case{"empty", Reply(200, "")},
                          Case{"server error", Reply(500, "true")}}) {
        SCOPED_TRACE(c.name);
        server.route("POST", kLogInstall, c.reply);
        // The flag stays null through all cases, so every start adds exactly one request to those
        // already counted.
        size_t before = postsTo(kLogInstall);
        start();
        EXPECT_EQ(postsTo(kLogInstall), before + 1);
        EXPECT_TRUE(done("kbz").isNull());
    }
    server.route("POST", kLogInstall, Reply(200, "true"));
    start();
    EXPECT_EQ(done("kbz"), Value(true));
}

TEST_F(ReferralTransmitterTest, ThePartnerOnlyHearsOfItsOwnInstalls) {
    // Keeps the first destination unconfirmed, so that each of the three starts sends it a form
    // that can be examined.
    server.route("POST", kLogInstall, Reply(200, "false"));
    for (const char* tag : {"other", "null", ""}) {
        SCOPED_TRACE(tag);
        referral->reply("getReferralTag", tag);
        start();
        EXPECT_EQ(postsTo(kPartner), 0u);
        EXPECT_TRUE(done("appebee").isNull());
    }
    // With the partner silent, each start makes one request, so index 1 is the start with the tag
    // "null". Index 2 within the form is its third field.
    auto form = platform::http::decodeForm(server.received().at(1).body);
    EXPECT_EQ(form.at(2), (std::pair<std::string, std::string>{"referral_tag", ""}))
        << "the text null is sent as an empty tag";
}

TEST_F(ReferralTransmitterTest, TheExtensionsFallbacksReachTheReportUnchanged) {
    referral->fail("getReferral", "native error");
    referral->fail("getDeviceID", "native error");
    // An empty tag keeps the partner out, leaving one request to examine.
    referral->reply("getReferralTag", "");
    start();
    ASSERT_EQ(postsTo(kLogInstall), 1u);
    const auto form = platform::http::decodeForm(server.received().at(0).body);
    // Comparing the whole form fixes the order of the fields and rules out extra ones. The
    // replacement device id has no character that needs escaping, and ref_transmitted comes from
    // what replaces the failed referral list.
    const Variables expected = {{"package_name", "com.moss%20app%25"},
                                {"device_id", "x100000-00000000"},
                                {"referral_tag", ""},
                                {"referral_data", ""},
                                {"context", "googleplay"},
                                {"ref_transmitted", "false"}};
    EXPECT_EQ(form, expected);
}

TEST_F(ReferralTransmitterTest, AReportOnItsWayIsNotSentAgain) {
    ReferralExtension::run("googleplay");
    ReferralExtension::run("googleplay");
    // Both runs count as pending although the second sends nothing of its own; the loop has not
    // turned yet, so no reply can have been handled.
    EXPECT_EQ(ReferralExtension::pendingReports(), 2u);
    ASSERT_TRUE(
        fakes::http::runTurnsUntil(loop, [] { return ReferralExtension::pendingReports() == 0; }));
    EXPECT_EQ(postsTo(kLogInstall), 1u);
    EXPECT_EQ(postsTo(kPartner), 1u);
}

TEST_F(ReferralTransmitterTest, NothingIsSentWithoutTheExtensionOrAServer) {
    platform::ext::ExtensionRegistry::clear();
    start();
    qmgamewrapper::ALSettings::loadXML("<application/>");
    // The registry was cleared above, so a new fake is needed. Now the extension is there and the
    // server addresses are not.
    referral = platform::ext::ScriptedExtension::install(ReferralExtension::EXTENSION_ID);
    referral->reply("init", {});
    start();
    EXPECT_EQ(server.requestCount(), 0u);
    // Shows that the second start did reach the extension, so it was the lack of addresses that
    // kept it from sending.
    EXPECT_EQ(referral->callCount("init"), 1u);
}

}  // namespace
}  // namespace extensions
