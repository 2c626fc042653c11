/*
 * Checks how the root loads, changes and saves the coin balance, the level counts, the campaign
 * list and the sound switches. A typical case seeds the store first, because the root takes its
 * values from there, then makes a root, calls into it, and compares its state with the JSON file
 * read back through savedOnDisk. Reading the file shows whether a change was really written or
 * merely held in memory. The balance and level counts are statics of Root, so they outlive a root
 * that a case destroys.
 */
#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "game/hidden_objects/utils/AutoLevelSettings.h"
#include "platform/value/Json.h"

namespace hidden_objects {
namespace {

using platform::value::Value;
using testing_support::GameStateFixture;
using vo::LevelVO;

using CoinsTest = GameStateFixture;

// A saved -1 stands for no balance and must come out as 0, so std::max(saved, 0) gives 40 for the
// first pass and 0 for the second.
TEST_F(CoinsTest, TheSavedBalanceIsTakenAndASavedMinusOneIsZero) {
    for (int32_t saved : {40, -1}) {
        storage().cacheNumTokens(saved);
        makeRoot();
        EXPECT_EQ(Root::numTokens(), std::max(saved, 0)) << saved;
        // The stage shares ownership of the root, so it has to let go before reset() can destroy
        // it and the next pass can start with a new one.
        stage.removeChild(root.get());
        root.reset();
    }
}

TEST_F(CoinsTest, EveryChangeIsSavedAndAnnouncedOnce) {
    storage().cacheNumTokens(10);
    makeRoot();
    Root::setNumTokens(Root::numTokens() + 5);
    EXPECT_EQ(Root::numTokens(), 15);
    EXPECT_EQ(savedOnDisk("numTokens").asInt(), 15);
    EXPECT_EQ(coinUpdates, 1);
    Root::setNumTokens(Root::numTokens() - 15);
    EXPECT_EQ(savedOnDisk("numTokens").asInt(), 0);
    EXPECT_EQ(coinUpdates, 2);
}

// While the batch is open the file still shows 300 coins and no level list. Closing the scope
// writes both together, 300 - 200 = 100 coins and record 1 unlocked, so the file cannot hold a
// payment without its unlock. The coin announcement still happens once.
TEST_F(CoinsTest, CoinsTakenWithAnUnlockLandInOneFlush) {
    storage().cacheNumTokens(300);
    makeRoot();
    root->initMapLevels();
    {
        LocalStorage::Batch batch(storage());
        Root::setNumTokens(Root::numTokens() - 200);
        root->mapLevels_arr[1].locked = false;
        storage().saveMapLevels(root->mapLevels_arr);
        EXPECT_EQ(savedOnDisk("numTokens").asInt(), 300);
        EXPECT_TRUE(savedOnDisk("mapLevels_arr").isNull());
    }
    EXPECT_EQ(savedOnDisk("numTokens").asInt(), 100);
    EXPECT_FALSE(savedOnDisk("mapLevels_arr").list().at(1)["locked"].asBool(true));
    EXPECT_EQ(coinUpdates, 1);
}

TEST_F(CoinsTest, AHostGrantPaysThenAnnouncesTheAmount) {
    storage().cacheNumTokens(10);
    connectHost();
    makeRoot();
    ASSERT_TRUE(grantCoins.isFunction());
    std::vector<int32_t> awarded;
    // Starting at -1 tells a listener that never ran apart from one that ran before the balance
    // was announced, which would leave 0.
    int updatesBeforeAward = -1;
    listeners += root->addEventListener(Root::COINS_AWARDED, [&](platform::events::Event& e) {
        awarded.push_back(e.data()["value"].asInt(-1));
        updatesBeforeAward = coinUpdates;
    });
    grantCoins.call({Value(25)});
    EXPECT_EQ(Root::numTokens(), 35);
    EXPECT_EQ(savedOnDisk("numTokens").asInt(), 35);
    EXPECT_EQ(awarded, std::vector<int32_t>{25});
    EXPECT_EQ(updatesBeforeAward, 1);

    // Nonsense from the host pays nothing; a grant after the root went pays nothing either.
    grantCoins.call({Value("lots")});
    grantCoins.call({});
    stage.removeChild(root.get());
    root.reset();
    grantCoins.call({Value(5)});
    EXPECT_EQ(Root::numTokens(), 35);
    EXPECT_EQ(awarded.size(), 1u);
}

using FreeLevelsTest = GameStateFixture;

TEST_F(FreeLevelsTest, DefaultsComeFromTheConfigurationWhenNothingIsSaved) {
    struct Case {
        bool coins;
        int32_t savedPlayed, savedUnlocked;
        int32_t played, unlocked;
    };
    // With coins and nothing saved both counts start at 0, while without coins the unlocked count
    // becomes NUM_LEVELS, 12 here. Saved values of 4 and 6 win over either default.
    const Case cases[] = {
        {true, -1, -1, 0, 0},    // num_free_levels 1
        {false, -1, -1, 0, 12},  // every scene open
        {true, 4, 6, 4, 6},      // a save is kept
        {true, 0, 0, 0, 0},      // a saved 0 reads as none saved
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "coins " << c.coins << " saved " << c.savedPlayed);
        storage().cacheLevelsPlayed(c.savedPlayed);
        storage().cacheLevelsUnlocked(c.savedUnlocked);
        // Dropping the store instance makes the root work from a newly created one, so the seeded
        // values must have survived outside the old object.
        LocalStorage::resetInstance();
        Config::getInstance().num_free_levels = 1;
        Engine::isFreeGame = c.coins;
        Root::NUM_LEVELS = 12;
        makeRoot();
        root->updateFromConfig();
        EXPECT_EQ(root->useCoins, c.coins);
        EXPECT_EQ(Root::LEVELS_PLAYED, c.played);
        EXPECT_EQ(Root::NUM_LEVELS_UNLOCKED, c.unlocked);
        // The defaults are expected in the file too. The fallback of -1 matches no expected count,
        // so a key that was not written fails the check.
        EXPECT_EQ(savedOnDisk("levelsPlayed").asInt(-1), c.played);
        EXPECT_EQ(savedOnDisk("levelsUnlocked").asInt(-1), c.unlocked);
        stage.removeChild(root.get());
        root.reset();
    }
}

using CampaignTest = GameStateFixture;

TEST_F(CampaignTest, AFreshListHas200RecordsWithOnlyTheFirstOpenAndIsNotSaved) {
    makeRoot();
    root->initMapLevels();
    ASSERT_EQ(root->mapLevels_arr.size(), 200u);
    EXPECT_EQ(Root::numAutoLevels, 200);
    for (size_t i = 0; i < root->mapLevels_arr.size(); ++i) {
        const auto& level = root->mapLevels_arr[i];
        EXPECT_EQ(level.idx, i);
        EXPECT_EQ(level.locked, i != 0) << i;
        EXPECT_EQ(level.playmode, utils::AutoLevelSettings::modes_arr[i]);
        EXPECT_EQ(level.difficulty, utils::AutoLevelSettings::difficulty_arr[i]);
    }
    EXPECT_TRUE(savedOnDisk("mapLevels_arr").isNull());
}

// Builds n unlocked records that all claim to be played, though just records 0 to 6 have a score.
// That makes position 7 the first doubtful one, which the repair case relies on.
std::vector<LevelVO> playedList(size_t n) {
    std::vector<LevelVO> list;
    for (uint32_t i = 0; i < n; ++i) {
        list.emplace_back(i, "normal", "easy");
        list.back().played = true;
        list.back().locked = false;
        list.back().highScore = i < 7 ? 100 : 0;
    }
    return list;
}

TEST_F(CampaignTest, AnOlderSaveIsRepairedFromThePlayersPosition) {
    struct Case {
        uint32_t highScore;
        bool canPlayAgain;
        bool playedAfter;
    };
    // Record 7 is the player's position, and its played flag is cleared just when it has no score
    // and can be played again. A score of 50 keeps it, and so does canPlayAgain being false.
    // Records before it stay played and those after it are cleared.
    const Case cases[] = {{50, true, true}, {0, false, true}, {0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.highScore << " " << c.canPlayAgain);
        auto list = playedList(200);
        list[7].highScore = c.highScore;
        list[7].canPlayAgain = c.canPlayAgain;
        storage().saveMapLevels(list);
        storage().playerMapLevel = 7;
        makeRoot();
        root->initMapLevels();
        ASSERT_EQ(root->mapLevels_arr.size(), 200u);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_TRUE(root->mapLevels_arr[i].played) << i;
        EXPECT_EQ(root->mapLevels_arr[7].played, c.playedAfter);
        for (size_t i = 8; i < 200; ++i)
            EXPECT_FALSE(root->mapLevels_arr[i].played) << i;
        const auto saved = savedOnDisk("mapLevels_arr").list();
        ASSERT_EQ(saved.size(), 200u);
        EXPECT_EQ(saved[7]["played"].asBool(), c.playedAfter);
        // The fallback of true makes a missing flag fail, so this proves that the repaired list
        // was written back.
        EXPECT_FALSE(saved[199]["played"].asBool(true));
        stage.removeChild(root.get());
        root.reset();
    }
}

TEST_F(CampaignTest, ASavedListSetsTheCampaignLengthAndAGoodOneIsLeftAsItIs) {
    auto list = playedList(50);
    // The helper leaves the last record without a score, so it gets one here to make the played
    // flag believable. The length must then follow the save, 50 instead of 200, and the JSON text
    // must stay identical.
    list.back().highScore = 10;
    storage().saveMapLevels(list);
    const std::string before = platform::value::writeJson(savedOnDisk("mapLevels_arr"));
    makeRoot();
    root->initMapLevels();
    EXPECT_EQ(Root::numAutoLevels, 50);
    EXPECT_TRUE(root->mapLevels_arr.back().played);
    EXPECT_EQ(platform::value::writeJson(savedOnDisk("mapLevels_arr")), before);
}

// Position 500 lies far beyond the 20 records, so the list has to keep its played flags, even on
// the last record, which has no score.
TEST_F(CampaignTest, APlayerPositionPastTheListRepairsNothingAndStaysInBounds) {
    storage().saveMapLevels(playedList(20));
    storage().playerMapLevel = 500;
    makeRoot();
    root->initMapLevels();
    ASSERT_EQ(root->mapLevels_arr.size(), 20u);
    EXPECT_TRUE(root->mapLevels_arr.back().played);
}

using SwitchesTest = GameStateFixture;

TEST_F(SwitchesTest, TheSwitchesSetTheSoundManagerAndAreSaved) {
    makeRoot();
    root->toggleMusic(false);
    root->toggleSoundFX(false);
    EXPECT_FALSE(SoundManager::getInstance().MUSIC_ON);
    EXPECT_FALSE(SoundManager::getInstance().SOUND_ON);
    // Each fallback is the opposite of the expected value, so a switch that was not saved fails
    // here.
    EXPECT_FALSE(savedOnDisk("musicOn").asBool(true));
    EXPECT_FALSE(savedOnDisk("soundOn").asBool(true));
    root->toggleSoundFX(true);
    EXPECT_TRUE(savedOnDisk("soundOn").asBool(false));
}

}  // namespace
}  // namespace hidden_objects
