/*
 * Checks the sound manager's switches, volumes, loops and music fade against a fake output, and
 * then the real asset-backed output against the game's own content. In the first part a fake
 * channel's volume is a plain number that the fade changes while the loop moves virtual time, so a
 * test can read it at any moment. The manager is a singleton and is dropped after each of those
 * tests, which keeps switches and channels from reaching the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/hidden_objects/AssetSoundOutput.h"
#include "game/hidden_objects/SoundManager.h"
#include "platform/runtime/RunLoop.h"
#include "platform/tween/TweenClock.h"
#include "startup/StartupFixture.h"

namespace hidden_objects {
namespace {

/// Records what is played; every id counts as loaded except "missing".
struct FakeChannel : SoundChannel {
    FakeChannel(std::string id, double v, int loops) : id(std::move(id)), v(v), loops(loops) {}
    double volume() const override { return v; }
    void setVolume(double volume) override { v = volume; }
    void stop() override { stopped = true; }
    std::string id;
    double v;
    int loops;
    bool stopped = false;
};

struct FakeOutput : SoundOutput {
    explicit FakeOutput(std::vector<std::shared_ptr<FakeChannel>>& played) : played(played) {}
    std::shared_ptr<SoundChannel> play(const std::string& id, double volume, int loops) override {
        // A null channel stands for an id the output cannot play; nothing is recorded, so the
        // manager's handling of it shows as a missing entry.
        if (id == "missing")
            return nullptr;
        played.push_back(std::make_shared<FakeChannel>(id, volume, loops));
        return played.back();
    }
    std::vector<std::shared_ptr<FakeChannel>>& played;
};

struct SoundManagerTest : ::testing::Test {
    SoundManagerTest() { sound.setOutput(std::make_unique<FakeOutput>(played)); }
    // The reset comes before the members are destroyed, because the output held by the manager
    // refers to the played vector.
    ~SoundManagerTest() override { SoundManager::resetInstance(); }

    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>(0.0);
    platform::runtime::RunLoop loop{clock};
    std::vector<std::shared_ptr<FakeChannel>> played;
    SoundManager& sound = SoundManager::getInstance();
};

TEST_F(SoundManagerTest, MusicStartsSilentWhenOffAndFadesInOverTwoSecondsWhenTurnedOn) {
    sound.MUSIC_ON = false;
    sound.playMenuMusic();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]->id, "menuLoop");
    EXPECT_EQ(played[0]->loops, 99999);
    // The channel is started even with the music off, only at volume 0, and it stays there for
    // longer than a fade would last.
    loop.runFor(3000);
    EXPECT_EQ(played[0]->v, 0);
    sound.MUSIC_ON = true;
    sound.playMenuSound();
    loop.runFor(1000);
    // A quadratic ease-out at half time has covered 1 - 0.5 * 0.5 = 0.75 of the way, whereas a
    // linear fade would be at 0.5.
    EXPECT_GT(played[0]->v, 0.2) << "quadratic ease-out: past half way at half time";
    EXPECT_LT(played[0]->v, 0.4);
    // The total of 2100 ms lies just past the two-second fade, so the volume must be exactly the
    // target.
    loop.runFor(1100);
    EXPECT_DOUBLE_EQ(played[0]->v, SoundManager::menuMusicVolume);
}

TEST_F(SoundManagerTest, StoppingDuringTheFadeLeavesSilenceAndNoFade) {
    sound.playMenuMusic();
    loop.runFor(500);
    sound.stopMenuSound();
    EXPECT_EQ(played[0]->v, 0);
    // An empty tween clock shows that the fade was removed; a fade left running would raise the
    // volume again in the time that follows.
    EXPECT_EQ(platform::tween::TweenClock::shared().size(), 0u);
    loop.runFor(3000);
    EXPECT_EQ(played[0]->v, 0);
}

TEST_F(SoundManagerTest, EffectsFollowTheSwitchAndTheirVolumes) {
    sound.playClick();
    sound.playPickupSFX();
    sound.playSFX("cling");
    sound.playSFX("match3_win", SoundManager::mediumVolume);
    sound.playSFX("missing");
    // Five calls give four entries because "missing" has no channel. With the switch off, later
    // effects do not reach the output at all, so the count stays at four.
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0]->v, 0.5);
    EXPECT_EQ(played[1]->v, 0.3);
    EXPECT_EQ(played[2]->v, 1.0);
    EXPECT_EQ(played[3]->v, 0.5);
    EXPECT_EQ(played[0]->loops, 0);
    sound.SOUND_ON = false;
    sound.playClick();
    sound.playTicTac();
    EXPECT_EQ(played.size(), 4u);
}

TEST_F(SoundManagerTest, ASecondTicTacPlaysOnAndTheStopEndsOnlyTheLast) {
    sound.playTicTac();
    sound.playTicTac(0.5);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1]->loops, 999);
    sound.SOUND_ON = false;
    // The manager remembers only the latest tick-tock, so the first one plays on. The extra stop
    // at the end has nothing left to end and must simply do no harm.
    sound.stopTicTac();
    EXPECT_FALSE(played[0]->stopped);
    EXPECT_TRUE(played[1]->stopped) << "stops work whatever the switch";
    sound.stopTicTac();
}

TEST_F(SoundManagerTest, TheWheelAndWinningLoopsKeepTheirCounts) {
    sound.playWheelRotation();
    sound.playWinningLoop();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0]->loops, 30);
    EXPECT_EQ(played[1]->loops, 2);
    EXPECT_EQ(played[1]->v, 0.7);
    sound.stopWheelRotationSFX();
    sound.stopWiningLoop();
    EXPECT_TRUE(played[0]->stopped);
    EXPECT_TRUE(played[1]->stopped);
}

}  // namespace
}  // namespace hidden_objects

namespace hidden_objects {
namespace {

using SoundLookupTest = testing_support::StartupFixture;

TEST_F(SoundLookupTest, ASoundAskedForBeforeItsAssetLoadedPlaysOnceItHas) {
    // The engine is started by hand so that the test can ask for a sound before any frame has run
    // and the assets have loaded.
    engine = std::make_unique<Engine>();
    engine->start("");
    AssetSoundOutput device;
    platform::runtime::LogCapture log;
    EXPECT_EQ(device.play("click", 0, 0), nullptr) << "the audio folder is only queued";
    // The wait ends as soon as a first screen exists and gives up after 300 frames. The root is
    // tested first because it may not exist yet.
    for (int i = 0; i < 300 && !(root() && root()->currentScreen); ++i)
        loop.runFrames(1);
    auto channel = device.play("click", 0, 0);
    ASSERT_NE(channel, nullptr) << "the earlier miss is not kept";
    channel->stop();
    // A miss during loading must not be logged as an unknown sound; that line is meant for ids
    // still absent once the content is there.
    EXPECT_FALSE(log.contains("no sound"));
    // An id the content does not have: silence, and one line however often it is asked for.
    EXPECT_EQ(device.play("wheelStop", 1, 0), nullptr);
    EXPECT_EQ(device.play("wheelStop", 1, 0), nullptr);
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) {
                                // The closing quote is part of the search, so a line about
                                // "wheelStop_sfx" would not be counted.
                                return l.find("no sound \"wheelStop\"") != std::string::npos;
                            }),
              1);
    auto stop = device.play("wheelStop_sfx", 0, 0);
    ASSERT_NE(stop, nullptr) << "the reels' stop sound";
    stop->stop();
}

}  // namespace
}  // namespace hidden_objects
