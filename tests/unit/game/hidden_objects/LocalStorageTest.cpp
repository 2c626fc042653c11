/*
 * Checks what LocalStorage loads from its JSON save, what its setters write back and how it treats
 * damaged data. The fixture points the storage folder at a temporary one, reads the shipped config
 * and sets the level count before the store is first opened. A test either writes a save by hand
 * and opens it, or changes values, calls restart to drop the instance and opens again, so that the
 * second object must take its values from disk. Time comes from a virtual clock, which lets the
 * lottery test step by exact milliseconds.
 */
#include "game/hidden_objects/LocalStorage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/ShippedConfig.h"
#include "game/hidden_objects/utils/AutoLevelSettings.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"
#include "platform/value/Json.h"

using hidden_objects::Config;
using hidden_objects::LocalStorage;
using hidden_objects::Root;
using hidden_objects::vo::LevelVO;
using platform::value::Value;

namespace {
struct StorageFixture : ::testing::Test {
    fakes::TempFolder dir;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>(1000000.0);
    // Declared after the clock it is built from, as members are constructed in declaration order.
    platform::runtime::RunLoop loop{clock};

    StorageFixture() {
        // Has to come before the first open, since the store looks for its file in the configured
        // storage folder.
        platform::runtime::Folders::configure(dir / "app", dir / "storage", dir / "docs");
        std::string shipped = hidden_objects::kShippedConfigXml;
        Config::getInstance().readConfigText(&shipped);
        // Sets the upper bound for advancePlayerLevel: levels run from 0 to 199.
        Root::numAutoLevels = 200;
    }
    // The body runs before the members are destroyed, so the store is dropped while the loop,
    // clock and folder still exist.
    ~StorageFixture() override { restart(); }

    static void restart() { LocalStorage::resetInstance(); }
    // Returns the live instance if there is one; a changed file is only read after restart.
    LocalStorage& open() { return LocalStorage::getInstance(Root::GAME_ID); }

    // Writes the store file as an earlier run would have left it.
    void writeSave(const std::string& json) {
        std::filesystem::create_directories(dir / "storage");
        std::ofstream(dir / "storage" / (std::string(Root::GAME_ID) + ".json")) << json;
    }
};
}  // namespace

TEST_F(StorageFixture, AFreshStoreLoadsTheDefaults) {
    auto& s = open();
    EXPECT_TRUE(s.soundOn && s.musicOn);
    EXPECT_EQ(s.numTokens, 0);
    EXPECT_EQ(s.levelsPlayed, -1);
    EXPECT_EQ(s.levelsUnlocked, -1);
    EXPECT_EQ(s.numSpins, -1);
    EXPECT_EQ(s.playerMapLevel, 0);
    EXPECT_EQ(s.selectedAvatar, 0);
    ASSERT_EQ(s.avatarsLocks_arr.size(), 12u);
    // The first avatar has no lock value at all, which differs from the false that unlockAvatar
    // stores.
    EXPECT_FALSE(s.avatarsLocks_arr[0].has_value());
    for (size_t i = 1; i < 12; ++i)
        EXPECT_EQ(s.avatarsLocks_arr[i], true);
    EXPECT_FALSE(s.loterryAvailDate || s.hintAvailDate);
    EXPECT_FALSE(s.mapLevels_arr());
}

TEST_F(StorageFixture, LoadingRulesPerKey) {
    // Zeros are stored on purpose: numTokens and playerLevel keep theirs, while levelsPlayed and
    // numSpins turn it into -1. So a stored 0 and an absent key look alike for those two.
    writeSave(R"({"numTokens": 0, "levelsPlayed": 0, "numSpins": 0, "playerLevel": 0,
                  "soundOn": false, "selectedAvatar": 0, "totalSpins": 7,
                  "levelsUnlocked": 4, "loterryAvailDate": 5000.0})");
    auto& s = open();
    EXPECT_EQ(s.numTokens, 0);
    EXPECT_EQ(s.levelsPlayed, -1) << "a stored 0 loads as the initial value";
    EXPECT_EQ(s.numSpins, -1) << "the daily spins refill";
    EXPECT_FALSE(s.soundOn) << "false counts when present";
    EXPECT_EQ(s.totalSpins, 7);
    EXPECT_EQ(s.levelsUnlocked, 4);
    EXPECT_EQ(s.loterryAvailDate, 5000.0);

    // The live instance has to go first, or open would return it and the new file would not be
    // read.
    restart();
    writeSave(R"({"numTokens": 12, "numSpins": 2})");
    auto& t = open();
    EXPECT_EQ(t.numTokens, 12) << "any non-zero balance is taken as saved";
    EXPECT_EQ(t.numSpins, 2);
}

TEST_F(StorageFixture, EverySetterSavesAtOnce) {
    auto& s = open();
    s.cacheNumTokens(120);
    s.cacheMusicSwitch(false);
    s.unlockAvatar(3);
    restart();
    auto& t = open();
    EXPECT_EQ(t.numTokens, 120);
    EXPECT_FALSE(t.musicOn);
    EXPECT_EQ(t.avatarsLocks_arr[3], false);
    // The neighbouring avatar stays locked, so the index is neither shifted nor applied to the
    // whole list.
    EXPECT_EQ(t.avatarsLocks_arr[4], true);
}

TEST_F(StorageFixture, PlayerLevelOnlyMovesForward) {
    auto& s = open();
    s.advancePlayerLevel(5);
    // Covers lower, equal and negative levels and 200, the first one past the end; all must leave
    // 5 in place.
    for (int32_t level : {0, 5, 3, 200, -1})
        s.advancePlayerLevel(level);
    EXPECT_EQ(s.playerMapLevel, 5);
    s.advancePlayerLevel(199);
    EXPECT_EQ(s.playerMapLevel, 199);
}

TEST_F(StorageFixture, Highscores) {
    auto& s = open();
    // The check also records: the first call beats 0 and stores 10, so the same score fails the
    // second time because equal is not higher. oldBestScore holds the value from before each call.
    EXPECT_TRUE(s.isHighscore(4, 10));
    EXPECT_EQ(s.oldBestScore, 0);
    EXPECT_FALSE(s.isHighscore(4, 10));
    EXPECT_EQ(s.oldBestScore, 10);
    EXPECT_TRUE(s.isPairsHighscore(2, 5, true));
    EXPECT_FALSE(s.isPairsHighscore(2, 5, true));
    // The last argument picks a separate record, so 5 is a new best again here; true goes to the
    // pairs_arcade_ keys.
    EXPECT_TRUE(s.isPairsHighscore(2, 5, false));
    EXPECT_TRUE(s.isMatch3Highscore(1));
    EXPECT_EQ(s.store().get("pairs_arcade_level2").asInt(), 5);
    EXPECT_EQ(s.store().get("level4").asInt(), 10);
}

TEST_F(StorageFixture, LotteryOpensOneMillisecondAfterItsDate) {
    auto& s = open();
    // With no date recorded the lottery is open.
    EXPECT_TRUE(s.isLotteryAvailable());
    s.recordLoterryAvailableDate();
    // The date is one day ahead, 1000000 + 86400000 = 87400000 ms. At exactly that time the
    // lottery is still shut, as the clock has to be past it.
    clock->advance(86400000);
    EXPECT_FALSE(s.isLotteryAvailable());
    clock->advance(1);
    EXPECT_TRUE(s.isLotteryAvailable());
}

TEST_F(StorageFixture, ResetLeavesMemoryAndDiskInAgreement) {
    auto& s = open();
    s.cacheNumTokens(42);
    s.cacheLevelsPlayed(9);
    s.unlockAvatar(2);
    s.recordLoterryAvailableDate();
    s.resetSavedData();
    // After a reset the balance is 500 and the spins 3, not the 0 and -1 of a fresh store.
    EXPECT_EQ(s.numTokens, 500);
    EXPECT_EQ(s.numSpins, 3);

    // The same values must now come from the file, which catches a reset that changes only the
    // fields in memory.
    restart();
    auto& t = open();
    EXPECT_EQ(t.numTokens, 500);
    EXPECT_EQ(t.numSpins, 3);
    EXPECT_EQ(t.levelsPlayed, -1);
    EXPECT_EQ(t.store().get("hintsLeft").asInt(), 5);
    EXPECT_FALSE(t.loterryAvailDate);
    EXPECT_EQ(t.avatarsLocks_arr[2], false) << "avatar locks are not part of the reset";
}

TEST_F(StorageFixture, ABatchLandsInOneWrite) {
    auto& s = open();
    // Searches the raw file text, not the store, whose memory already holds the new value. If the
    // file does not exist yet the text is empty and the answer is false.
    auto onDisk = [&](const char* key) {
        std::ifstream in(s.store().file());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        return text.find(key) != std::string::npos;
    };
    {
        // While this object lives the setters change memory only; its destructor at the end of the
        // block writes both changes.
        LocalStorage::Batch batch(s);
        s.cacheNumTokens(10);
        s.unlockArtGallery();
        EXPECT_FALSE(onDisk("numTokens"));
    }
    EXPECT_TRUE(onDisk("numTokens"));
    EXPECT_TRUE(onDisk("artGalleryLocked"));
}

TEST_F(StorageFixture, CampaignListSurvivesARestartInANewProcess) {
    // Runs before the fork so that the child's copy of memory holds the mode and difficulty tables
    // it reads below.
    hidden_objects::utils::AutoLevelSettings::initialise();
    // The store must not be open yet in the parent: an instance made before the fork would keep
    // its old state and never see the child's save.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<LevelVO> levels;
        for (uint32_t i = 0; i < 200; ++i)
            levels.emplace_back(i, hidden_objects::utils::AutoLevelSettings::modes_arr[i],
                                hidden_objects::utils::AutoLevelSettings::difficulty_arr[i]);
        levels[0].locked = false;
        levels[0].highScore = 900;
        levels[0].played = true;
        open().saveMapLevels(levels);
        // _exit skips destructors and exit handlers, which belong to the parent's test run. It
        // also means that saveMapLevels itself must have finished writing.
        _exit(0);
    }
    int status = 0;
    // Waits for the child to end, so the parent cannot open a half-written file.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto levels = open().mapLevels_arr();
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 200u);
    EXPECT_EQ((*levels)[0].highScore, 900u);
    EXPECT_TRUE((*levels)[0].played);
    EXPECT_FALSE((*levels)[0].locked);
    EXPECT_TRUE((*levels)[1].locked);
    EXPECT_EQ((*levels)[3].playmode, "bonus");
    // Looks at the stored form: each list item is a record that carries its class alias, and that
    // has to survive the trip through the file too.
    EXPECT_EQ(open().store().get("mapLevels_arr").list()[5].asRecord().classAlias,
              LevelVO::CLASS_ALIAS);
}

TEST_F(StorageFixture, UnreadableSaveStartsOnDefaults) {
    // The first text is cut off, the second is not JSON and the third is valid JSON with a list
    // where an object belongs. The readable 40 in the first is not rescued, as the whole save is
    // dropped.
    for (const char* bad : {R"({"numTokens": 40, "soundOn": fal)", "\x01\x02garbage", "[1,2]"}) {
        writeSave(bad);
        platform::runtime::LogCapture log;
        auto& s = open();
        EXPECT_EQ(s.numTokens, 0) << bad;
        EXPECT_TRUE(s.soundOn);
        EXPECT_FALSE(log.lines().empty());
        s.cacheNumTokens(5);
        restart();
        EXPECT_EQ(open().numTokens, 5) << "the replacement store works";
        restart();
        std::filesystem::remove(dir / "storage" / (std::string(Root::GAME_ID) + ".json"));
    }
}

// Lists in a save are taken as far as the game can use them; the save is kept aside whole.
TEST_F(StorageFixture, SavedListsAreTakenAsFarAsTheGameCanUseThem) {
    // Builds a JSON list of repeated items: join("true", 3) gives [true,true,true].
    auto join = [](const std::string& item, size_t count) {
        std::string out = "[";
        for (size_t i = 0; i < count; ++i)
            out += (i ? "," : "") + item;
        return out + "]";
    };
    const std::string level = R"({"idx":0,"playmode":"normal","difficulty":"easy"})";
    struct Case {
        const char* what;
        std::string key, list;
        size_t used;  // 0: no campaign list
        const char* line;
    };
    const std::vector<Case> cases = {
        {"200,000 avatars", "avatarsLocks_arr", join("true", 200000), 12,
         "holds an avatar list of 200000 entries, of which the game uses the first 12"},
        {"5,000 levels", "mapLevels_arr", join(level, 5000), LocalStorage::MAX_CAMPAIGN_LEVELS,
         "holds a campaign list of 5000 entries, of which the game uses the first 1000"},
        {"garbage levels", "mapLevels_arr", R"([1, "x", null, [2]])", 0,
         "holds a campaign list of 4 entries, of which the game uses the first 0"},
        {"garbage after levels", "mapLevels_arr", "[" + level + "," + level + ",7," + level + "]",
         2, "holds a campaign list of 4 entries, of which the game uses the first 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // Removes the copies kept by earlier cases along with the save itself.
        std::filesystem::remove_all(dir / "storage");
        writeSave("{\"" + c.key + "\":" + c.list + "}");
        platform::runtime::LogCapture log;
        auto& s = open();
        const auto levels = s.mapLevels_arr();
        if (c.key == "avatarsLocks_arr")
            EXPECT_EQ(s.avatarsLocks_arr.size(), c.used);
        else
            EXPECT_EQ(levels ? levels->size() : 0, c.used);
        // The cut and the kept copy are both told in this one line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_TRUE(log.contains("a copy is kept"));
    }
}
