/*
 * Drives the Google Play provider through sign-in outcomes on a scripted extension and checks what
 * reaches the native side, what is logged and what the game is told. Creating the service checks
 * for support, makes the extension and starts a sign-in; the result arrives later as a status
 * event, and that event, not the call itself, opens the service for use. Scores that come while
 * signed out wait in a pending map and go out on the next success. Ids are translated through the
 * goo setting on the way, so the settings must be in place before create.
 */
#include "host/qmgamewrapper/gameservices/providers/GooglePlayGameService.h"

#include <functional>

#include "ProviderFixture.h"

namespace qmgamewrapper::gameservices::providers {
namespace {

using Strings = std::vector<std::string>;

/// Google Play games on a scripted extension whose sign-in state the test sets; the `goo`
/// map pairs the game's ids with service ids the log must never show.
class GooglePlayGameServiceTest : public ProviderFixture {
public:
    void SetUp() override {
        ProviderFixture::SetUp();
        settings("goo=word,CgkSECRETWORD;picture,CgkSECRETPIC;level_end,CgkSECRETACH");
        native = install(GooglePlayGameService::EXTENSION_ID,
                         {"isSupported", "create", "signIn", "showLeaderboard", "showAchievements",
                          "submitScore", "unlockAchievement"});
        native->reply("isSupported", true);
        // Reads signedIn at the time of the call, so a test can change the answer halfway through
        // a case.
        native->replyWith("isSignedIn", [this](const platform::value::List&) { return signedIn; });
    }
    Strings calls() { return ProviderFixture::calls(*native, seen); }
    // Sets the state before raising the event, so that a provider asking isSignedIn while it
    // handles the event gets the matching answer.
    void signInEnds(bool ok) {
        signedIn = ok;
        native->raiseStatus(
            ok ? GooglePlayGameService::SIGN_IN_SUCCEEDED : GooglePlayGameService::SIGN_IN_FAILED,
            "");
    }

    std::shared_ptr<platform::ext::ScriptedExtension> native;
    std::shared_ptr<GooglePlayGameService> service;
    bool signedIn = false;
    // How many of the extension's calls have been reported; it belongs to one extension object and
    // must go back to 0 when native is replaced.
    size_t seen = 0;
};

TEST_F(GooglePlayGameServiceTest, StartingMakesTheExtensionSignsInAndRegistersOnce) {
    service = GooglePlayGameService::create();
    EXPECT_EQ(calls(), (Strings{"isSupported", "create", "signIn"}));
    EXPECT_TRUE(service->started());
    EXPECT_TRUE(service->supported());
    EXPECT_EQ(composite.providerCount(), 1u);
    EXPECT_EQ(composite.getName(), "Game Service Manager");
    service->receiveGameState("main_menu");
    service->receiveGameState("playing");
    // The earlier calls() has used up the start-up calls, so a second start on either notice would
    // show here.
    EXPECT_TRUE(calls().empty()) << "the start-up runs once";
}

/// A run of sign-in outcomes and calls, and the native calls and lines it must give.
struct SignInCase {
    const char* name;
    // Gets the fixture as an argument because a captureless lambda in the table cannot reach it
    // otherwise; this is also why the fixture's members are public.
    std::function<void(GooglePlayGameServiceTest&, GooglePlayGameService&)> steps;
    // Must match exactly and in order, without the calls made by create. The lines below need only
    // appear somewhere in the log.
    Strings nativeCalls;
    std::vector<const char*> lines;
};

TEST_F(GooglePlayGameServiceTest, SignInOutcomesDecideWhatReachesTheService) {
    using T = GooglePlayGameServiceTest;
    // Each case begins with a new service whose first sign-in has not yet reported back.
    const std::vector<SignInCase> cases = {
        {"signed in: board, score and achievement go to the mapped ids",
         [](T& t, GooglePlayGameService& s) {
             // The board and the score each ask isSignedIn first; the achievement calls rely on
             // the last reported outcome and go straight out.
             t.signInEnds(true);
             s.displayScoreboard("word");
             s.submitScore("word", 500);
             s.grantAchievement("level_end");
             s.displayAchievements();
         },
         {"isSignedIn", "showLeaderboard CgkSECRETWORD", "isSignedIn",
          "submitScore CgkSECRETWORD 500", "unlockAchievement CgkSECRETACH", "showAchievements"},
         {"GooglePlay: signed in"}},
        {"a failed sign-in refuses everything until a later one succeeds",
         [](T& t, GooglePlayGameService& s) {
             // After a failure the board request finds the player signed out and starts a new
             // sign-in, hence isSignedIn and signIn. The two achievement calls are dropped with a
             // log line and no native call. They are not kept: after the success only the requests
             // made again go out.
             t.signInEnds(false);
             s.displayScoreboard("word");
             s.displayAchievements();
             s.grantAchievement("level_end");
             t.signInEnds(true);
             s.displayScoreboard("word");
             s.displayAchievements();
         },
         {"isSignedIn", "signIn", "isSignedIn", "showLeaderboard CgkSECRETWORD",
          "showAchievements"},
         {"GooglePlay: sign-in failed",
          "DisplayAchievements, but GooglePlay service is not supported",
          "Grant Achievement, but GooglePlay service is not supported"}},
        {"signed in after a failure, but refused until the sign-in reports back",
         [](T& t, GooglePlayGameService& s) {
             t.signInEnds(false);
             // Changes the extension's answer without raising an event. The provider sees a true
             // isSignedIn but still holds the failed outcome, so the board is refused, and no new
             // sign-in is started.
             t.signedIn = true;
             s.displayScoreboard("word");
         },
         {"isSignedIn"},
         {"DisplayScoreboard, but GooglePlay service is not supported"}},
        {"a score while signed out is kept, the last per board, and sent after the sign-in",
         [](T& t, GooglePlayGameService& s) {
             // Three submissions, each asking isSignedIn and starting a sign-in, leave two
             // entries: 500 replaces 300 for word, and picture has 70. They go out as picture,
             // then word, which is sorted order and not the order of submission.
             s.submitScore("word", 300);
             s.submitScore("word", 500);
             s.submitScore("picture", 70);
             EXPECT_EQ(s.pendingScores().size(), 2u);
             t.signInEnds(true);
             EXPECT_TRUE(s.pendingScores().empty());
             // A second success must send nothing, since the first one emptied the pending scores.
             t.signInEnds(true);
         },
         {"isSignedIn", "signIn", "isSignedIn", "signIn", "isSignedIn", "signIn",
          "submitScore CgkSECRETPIC 70", "submitScore CgkSECRETWORD 500"},
         {"Submit Score, but GooglePlay service not signed in"}},
        {"a score kept through a failed sign-in goes after the next success",
         [](T& t, GooglePlayGameService& s) {
             s.submitScore("word", 40);
             // A failure neither sends nor discards the kept score; the 40 is still there for the
             // success that follows.
             t.signInEnds(false);
             t.signInEnds(true);
         },
         {"isSignedIn", "signIn", "submitScore CgkSECRETWORD 40"},
         {}},
        {"an own id the map lacks is dropped with a line",
         [](T& t, GooglePlayGameService& s) {
             t.signInEnds(true);
             // Signed in, so only the missing mapping stops these calls. The score is not kept as
             // pending, because waiting would not give it an id.
             s.submitScore("bonus", 10);
             s.displayScoreboard("bonus");
             s.grantAchievement("bonus");
             EXPECT_TRUE(s.pendingScores().empty());
         },
         {"isSignedIn"},
         {"Submit Score, but no GooglePlay id is mapped for that id; dropped",
          "DisplayScoreboard, but no GooglePlay id is mapped for that id; dropped",
          "Grant Achievement, but no GooglePlay id is mapped for that id; dropped"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left the player signed in; the new service has to start from
        // signed out.
        signedIn = false;
        auto s = GooglePlayGameService::create();
        // Uses up the start-up calls of create, which the table leaves out.
        calls();
        c.steps(*this, *s);
        EXPECT_EQ(calls(), c.nativeCalls);
        for (const char* line : c.lines)
            EXPECT_TRUE(logged(line)) << line;
    }
    // Runs over the log of all cases together. The mapped ids in the settings contain SECRET, so
    // one of them written out in full would be found here.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(GooglePlayGameServiceTest, SubmissionOutcomesReachTheGame) {
    service = GooglePlayGameService::create();
    // The extension's two submission outcomes are turned into one message each for the game, in
    // the order they arrive.
    native->raiseStatus(GooglePlayGameService::SCORE_SUBMITTED, "");
    native->raiseStatus(GooglePlayGameService::SCORE_SUBMIT_FAILED, "");
    EXPECT_EQ(toldTheGame(), (Strings{"qmScoreSubmitSuccess", "qmScoreSubmitFailed"}));
}

// Covers two ways of having no service: no extension installed, and an extension that answers
// false to isSupported. In both, create still returns a started service and registers it, so
// callers need no null check.
TEST_F(GooglePlayGameServiceTest, WithoutTheServiceEveryCallIsDroppedButTheProviderStays) {
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "device without the service" : "no extension");
        platform::ext::ExtensionRegistry::clear();
        if (installed) {
            native = install(GooglePlayGameService::EXTENSION_ID, {"create", "signIn"});
            native->reply("isSupported", false);
            // The new extension's call list starts empty, so the position has to start over with
            // it.
            seen = 0;
        }
        auto s = GooglePlayGameService::create();
        EXPECT_TRUE(s->started());
        EXPECT_FALSE(s->supported());
        EXPECT_TRUE(logged("GooglePlay Service Not Supported"));
        s->displayScoreboard("word");
        s->submitScore("word", 5);
        s->displayAchievements();
        s->grantAchievement("level_end");
        // Unlike a score sent while merely signed out, this one is not kept, since no sign-in can
        // follow that would send it.
        EXPECT_TRUE(s->pendingScores().empty());
        EXPECT_TRUE(logged("Submit Score, but GooglePlay service not signed in"));
        // The support check is the only native call; neither create nor signIn may follow a false
        // answer.
        if (installed)
            EXPECT_EQ(calls(), (Strings{"isSupported"}));
    }
    // One provider from each of the two passes, both registered with the fixture's composite.
    EXPECT_EQ(composite.providerCount(), 2u);
}

}  // namespace
}  // namespace qmgamewrapper::gameservices::providers
