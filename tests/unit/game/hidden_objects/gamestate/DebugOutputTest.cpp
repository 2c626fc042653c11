// The game's two text outlets, alone and inside the host, and the lines the game composes.
#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "game/dazavirov/events/QMGameEvent.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "platform/runtime/Log.h"

namespace hidden_objects {
namespace {

using platform::runtime::LogCapture;
using platform::value::List;
using platform::value::Value;
using testing_support::GameStateFixture;

// The level, difficulty, play mode and training flag are statics of Root that the base fixture
// does not reset, so the destructor restores them before the next case runs.
struct DebugOutputTest : GameStateFixture {
    ~DebugOutputTest() override {
        Root::TRAINING_MODE = false;
        Root::CURRENT_GAME_LEVEL = 0;
        Root::DIFFICULTY = Root::GAME_PLAY_MODE = "normal";
    }
    bool logged(const LogCapture& log, const std::string& line) {
        return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
    }
};

TEST_F(DebugOutputTest, AloneBothWriteOneDebugLineAndSendNothing) {
    LogCapture log;
    utils::log("Click Campaign");
    utils::qmtrace("x");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Click Campaign", "x"}));
    EXPECT_TRUE(hostCalls.empty());
    EXPECT_TRUE(commands.empty());
}

TEST_F(DebugOutputTest, HostedEventsGoToTheTrackingAndLinesToTheHostsLog) {
    connectHost();
    // Forgets whatever the handshake sent, so the counts below cover just the two calls under
    // test.
    commands.clear();
    LogCapture log;
    utils::log("Click Campaign");
    ASSERT_EQ(hostCalls.size(), 1u);
    EXPECT_EQ(hostCalls[0].name, "logEvent");
    EXPECT_EQ(hostCalls[0].args, (List{"Click Campaign", Value()}));
    EXPECT_TRUE(commands.empty());
    utils::qmtrace("x");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].name, "qmLog");
    EXPECT_EQ(commands[0].args, List{"x"});
    EXPECT_FALSE(logged(log, "Click Campaign") || logged(log, "x")) << "nothing stays local";
}

// The engine still says hosted, but the bridge has been disposed of, so the line cannot be sent
// and must appear locally. It is logged with some text in front, so the check looks for ": x" and
// not for the whole line.
TEST_F(DebugOutputTest, ALineTheBridgeRefusesStaysOnTheDebugOutput) {
    connectHost();
    dazavirov::DAZaviROV::dispose();
    LogCapture log;
    utils::qmtrace("x");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(": x"), std::string::npos);
}

// Levels count from 0 inside the game and from 1 in the line, so level 2 is written as 3 and level
// 0 as 1. In training mode the single word "training" takes the place of both difficulty and play
// mode, even though "hard" and "random" are still set.
TEST_F(DebugOutputTest, TheLevelStateLineCarriesLevelDifficultyAndPlayMode) {
    makeRoot();
    screens::Game game;
    Root::CURRENT_GAME_LEVEL = 2;
    Root::DIFFICULTY = "hard";
    Root::GAME_PLAY_MODE = "random";
    LogCapture log;
    game.logGameState("complete");
    Root::TRAINING_MODE = true;
    Root::CURRENT_GAME_LEVEL = 0;
    game.logGameState("StartHOLevel");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Game complete 3 hard random",
                                                     "Game StartHOLevel 1 training"}));
}

TEST_F(DebugOutputTest, TheHintRewardNamesItsCallbackWhenItRuns) {
    connectHost();
    makeRoot();
    root->playRewardVideo(
        Root::VIDEO_TYPE_HINTS, [] {}, [] {});
    hostSays(dazavirov::events::QMGameEvent::REWARD_VIDEO_COMPLETE);
    // Cleared after the completion message, so what is left comes from the delayed step. The hint
    // callback is due 2500 ms later, which is how far the loop runs.
    commands.clear();
    loop.runFor(2500);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().args, List{"Root runOnCloseVideoCallback onVideoSucces"});
}

}  // namespace
}  // namespace hidden_objects
