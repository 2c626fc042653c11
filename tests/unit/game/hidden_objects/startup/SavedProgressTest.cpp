// What a player saved comes back when the game is started again through its real start path:
// the save store opens with the root and the locks are set when the configuration is read.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "startup/StartupFixture.h"

namespace hidden_objects {
namespace {

namespace fs = std::filesystem;
using platform::value::List;
using platform::value::Value;
using testing_support::StartupFixture;

struct SavedProgressTest : StartupFixture {
    // The flag is static and outlives the fixture, so it is put back to true here; otherwise
    // settings read by one test would carry over into the next.
    ~SavedProgressTest() override { Engine::isFreeGame = true; }

    LocalStorage& storage() { return LocalStorage::getInstance(Root::GAME_ID); }
    // The path repeats the storage folder given to Folders and the game id passed to the store, so
    // a file written here is the one the game opens.
    fs::path saveFile() { return dir / "storage" / (std::string(Root::GAME_ID) + ".json"); }

    /// Leaves a save as an earlier run would have.
    void writeSave(const std::string& json) {
        // On a first run the storage folder may not exist yet. Call this before startGame(), since
        // the save is read during the start.
        fs::create_directories(saveFile().parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the game can open the file.
        std::ofstream(saveFile()) << json;
    }

    /// Ends the run and starts the game again, as a new process would.
    void restartGame() {
        // The engine goes first, while the singletons it works with still exist. Dropping those
        // singletons is what makes the test honest: a kept LocalStorage would answer from memory
        // and not from the file. References obtained from storage() before this call are dead
        // afterwards, so ask for the storage again.
        engine.reset();
        SoundManager::resetInstance();
        LocalStorage::resetInstance();
        Config::resetInstance();
        startGame();
    }

    /// Points the game at a copy of the built application folder whose ui/config.xml has the
    /// given settings elements replaced (element name to its text).
    void useSettings(const std::map<std::string, std::string>& settings) {
        // Everything except ui is linked as a whole. The ui folder is a real one whose entries are
        // linked one by one, leaving out config.xml, so the changed copy never writes through a
        // link into the built folder.
        fs::path built = HO_TEST_APP_DIR, app = dir / "app";
        fs::create_directories(app / "ui");
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.path().filename() != "ui")
                fs::create_directory_symlink(entry.path(), app / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(built / "ui"))
            if (entry.path().filename() != "config.xml")
                fs::create_symlink(entry.path(), app / "ui" / entry.path().filename());
        std::ifstream in(built / "ui" / "config.xml");
        std::string xml((std::istreambuf_iterator<char>(in)), {});
        for (const auto& [element, text] : settings) {
            std::string open = "<" + element + ">", close = "</" + element + ">";
            // Only the text between the first opening tag and its closing tag is replaced, so the
            // tag must carry no attributes. For <num_free_hints>5</num_free_hints> at position 0
            // the opening tag has 16 characters and the closing one starts at 17, which leaves 17
            // - 0 - 16 = 1 character to replace.
            auto from = xml.find(open);
            // An element that is not found ends the helper here, before the new file is written
            // and the folders are switched.
            ASSERT_NE(from, std::string::npos) << element;
            auto to = xml.find(close, from);
            xml.replace(from + open.size(), to - from - open.size(), text);
        }
        std::ofstream(app / "ui" / "config.xml") << xml;
        // Only the application folder changes; the storage folder stays the same, so saves written
        // before or after this call are still found. It has to happen before the game starts and
        // reads its configuration.
        platform::runtime::Folders::configure(app, dir / "storage", dir / "docs");
    }
};

TEST_F(SavedProgressTest, SavedHintsComeBackAndTheShippedFileLocksNothingElse) {
    // The save claims locks that the shipped configuration does not switch on. The saved hint
    // count must win over the configured one, while the saved locks must have no effect.
    writeSave(R"({"hintsLeft": 2, "playModesLocked": ["text"], "difficultyLocked": ["hard"],
                  "artGalleryLocked": true})");
    startGame();
    EXPECT_EQ(storage().hintsLeft(), 2);
    EXPECT_FALSE(storage().isPlayModeLocked("text")) << "the shipped file locks no play mode";
    EXPECT_FALSE(storage().isDifficultyLocked("hard"));
    EXPECT_FALSE(storage().artGalleryLocked);
    EXPECT_TRUE(storage().store().has("playModesLocked")) << "saved lists stay in the store";
}

TEST_F(SavedProgressTest, ANewPlayerStartsWithTheConfiguredFreeHints) {
    startGame();
    EXPECT_EQ(storage().hintsLeft(), 5);
    EXPECT_FALSE(storage().store().has("hintsLeft")) << "a default is not written";
}

TEST_F(SavedProgressTest, LockedContentStartsWithTheDefaultLocks) {
    useSettings({{"lock_playModes", "true"},
                 {"lock_difficulty", "true"},
                 {"lock_artGallery", "true"},
                 {"num_free_hints", "3"}});
    startGame();
    for (const char* mode : {"random", "silhouette", "text"})
        EXPECT_TRUE(storage().isPlayModeLocked(mode)) << mode;
    EXPECT_FALSE(storage().isPlayModeLocked("normal"));
    EXPECT_TRUE(storage().isDifficultyLocked("normal"));
    EXPECT_TRUE(storage().isDifficultyLocked("hard"));
    EXPECT_FALSE(storage().isDifficultyLocked("easy"));
    EXPECT_TRUE(storage().artGalleryLocked);
    EXPECT_EQ(storage().hintsLeft(), 3);
    EXPECT_FALSE(storage().store().has("playModesLocked")) << "defaults are not written";

    // "normal" is not among the locked modes, so this call removes nothing from the list; it shows
    // that the write does not depend on a change.
    storage().unlockGameMode("normal");
    EXPECT_TRUE(storage().store().has("playModesLocked")) << "an unchanged list is still written";
    storage().unlockGameMode("text");
    // After the restart the saved list must win over the default locks: "text" stays open although
    // the configuration still locks the play modes, and "random" stays locked because it was in
    // the saved list.
    restartGame();
    EXPECT_FALSE(storage().isPlayModeLocked("text"));
    EXPECT_TRUE(storage().isPlayModeLocked("random"));
}

TEST_F(SavedProgressTest, WithoutTheCoinEconomyNothingIsLockedAndHintsAreUnlimited) {
    // The free lock mode overrides the two lock switches set beside it as well as the locks in the
    // save. A hint count of -1 means unlimited and replaces the saved 2.
    useSettings({{"lock_mode", "free"}, {"lock_playModes", "true"}, {"lock_artGallery", "true"}});
    writeSave(R"({"hintsLeft": 2, "playModesLocked": ["text"], "artGalleryLocked": true})");
    startGame();
    EXPECT_EQ(storage().hintsLeft(), -1);
    EXPECT_FALSE(storage().isPlayModeLocked("text"));
    EXPECT_FALSE(storage().artGalleryLocked);
}

/// One setter of the save store: what it writes, and what the field reads after a restart.
struct SetterCase {
    // The setter's name is only a label for failure messages; the call itself is the function
    // below it.
    const char* setter;
    std::function<void(LocalStorage&)> call;
    const char* key;
    Value stored;
    std::function<Value(LocalStorage&)> field;
};

// An entry without a value becomes a null Value and is not skipped, so every lock keeps its index.
// The avatar list depends on this, as its entry 0 is null.
Value lockList(const std::vector<std::optional<bool>>& locks) {
    List out;
    for (const auto& lock : locks)
        out.push_back(lock ? Value(*lock) : Value());
    return Value(std::move(out));
}

TEST_F(SavedProgressTest, EverySetterWritesItsKeyAndTheValueComesBackAfterARestart) {
    useSettings(
        {{"lock_playModes", "true"}, {"lock_difficulty", "true"}, {"lock_artGallery", "true"}});
    startGame();
    // The time is read once, and the loop is not run before the setters are called, so the stored
    // times can be compared exactly: 86400000 ms is 24 hours and 1800000 ms is 30 minutes.
    const double now = loop.now();
    // This is the expected list after avatar 3 is unlocked: index 3 is false and the other real
    // entries stay locked.
    List avatars{Value(), true, true, false, true, true, true, true, true, true, true, true};
    const SetterCase cases[] = {
        {"cacheSoundSwitch", [](auto& s) { s.cacheSoundSwitch(false); }, "soundOn", false,
         [](auto& s) { return Value(s.soundOn); }},
        {"cacheMusicSwitch", [](auto& s) { s.cacheMusicSwitch(false); }, "musicOn", false,
         [](auto& s) { return Value(s.musicOn); }},
        {"cacheNumTokens", [](auto& s) { s.cacheNumTokens(120); }, "numTokens", 120,
         [](auto& s) { return Value(s.numTokens); }},
        {"cacheLevelsPlayed", [](auto& s) { s.cacheLevelsPlayed(7); }, "levelsPlayed", 7,
         [](auto& s) { return Value(s.levelsPlayed); }},
        {"cacheLevelsUnlocked", [](auto& s) { s.cacheLevelsUnlocked(6); }, "levelsUnlocked", 6,
         [](auto& s) { return Value(s.levelsUnlocked); }},
        {"advancePlayerLevel", [](auto& s) { s.advancePlayerLevel(9); }, "playerLevel", 9,
         [](auto& s) { return Value(s.playerMapLevel); }},
        {"cacheNumSpins", [](auto& s) { s.cacheNumSpins(2); }, "numSpins", 2,
         [](auto& s) { return Value(s.numSpins); }},
        {"addSpin", [](auto& s) { s.addSpin(); }, "totalSpins", 1,
         [](auto& s) { return Value(s.totalSpins); }},
        {"recordLoterryTime", [](auto& s) { s.recordLoterryTime(); }, "loterryTime", now,
         [](auto& s) { return Value(s.loterryTime); }},
        {"recordLoterryAvailableDate", [](auto& s) { s.recordLoterryAvailableDate(); },
         "loterryAvailDate", now + 86400000, [](auto& s) { return Value(*s.loterryAvailDate); }},
        {"recordHintAvailableDate", [](auto& s) { s.recordHintAvailableDate(); }, "hintAvailDate",
         now + 1800000, [](auto& s) { return Value(*s.hintAvailDate); }},
        {"setHintsLeft", [](auto& s) { s.setHintsLeft(2); }, "hintsLeft", 2,
         [](auto& s) { return Value(s.hintsLeft()); }},
        {"turnOffPinchHint", [](auto& s) { s.turnOffPinchHint(); }, "pinchHintSeen", true,
         [](auto& s) { return Value(s.pinchHintSeen); }},
        {"turnOffCoinsHint", [](auto& s) { s.turnOffCoinsHint(); }, "coinsHintSeen", true,
         [](auto& s) { return Value(s.coinsHintSeen); }},
        {"setGalleryHintSeen", [](auto& s) { s.setGalleryHintSeen(true); }, "galleryHintSeen", true,
         [](auto& s) { return Value(s.galleryHintSeen()); }},
        {"cacheSelectedAvatar", [](auto& s) { s.cacheSelectedAvatar(4); }, "selectedAvatar", 4,
         [](auto& s) { return Value(s.selectedAvatar); }},
        {"unlockAvatar", [](auto& s) { s.unlockAvatar(3); }, "avatarsLocks_arr", avatars,
         [](auto& s) { return lockList(s.avatarsLocks_arr); }},
        {"unlockGameMode", [](auto& s) { s.unlockGameMode("text"); }, "playModesLocked",
         List{"random", "silhouette"},
         [](auto& s) {
             return Value(List{s.isPlayModeLocked("random"), s.isPlayModeLocked("silhouette"),
                               s.isPlayModeLocked("text")});
         }},
        {"unlockDifficulty", [](auto& s) { s.unlockDifficulty("hard"); }, "difficultyLocked",
         List{"normal"},
         [](auto& s) {
             return Value(List{s.isDifficultyLocked("normal"), s.isDifficultyLocked("hard")});
         }},
        {"unlockArtGallery", [](auto& s) { s.unlockArtGallery(); }, "artGalleryLocked", false,
         [](auto& s) { return Value(s.artGalleryLocked); }},
    };
    // The lock lists read back through their queries: what is still locked.
    const std::map<std::string, Value> readBack = {
        {"playModesLocked", List{true, true, false}},
        {"difficultyLocked", List{true, false}},
    };
    // All the setters run in one session and are followed by a single restart. This works because
    // every case has its own key, so no case overwrites what another one stored.
    for (const auto& c : cases) {
        c.call(storage());
        EXPECT_EQ(storage().store().get(c.key), c.stored) << c.setter;
    }
    // The list is a copy, so the new score and lock can reach the root only through the save and
    // the restart.
    auto levels = root()->mapLevels_arr;
    levels[2].highScore = 340;
    levels[2].locked = false;
    storage().saveMapLevels(levels);

    restartGame();
    for (const auto& c : cases) {
        // Two keys store names but are read through yes-or-no queries, so their expected values
        // differ in form: playModesLocked holds "random" and "silhouette", and reads back as true,
        // true, false. For the other keys the stored value itself must come back.
        auto expected = readBack.count(c.key) ? readBack.at(c.key) : c.stored;
        EXPECT_EQ(c.field(storage()), expected) << c.setter << " after a restart";
    }
    // The size check is fatal because the lines below index into the list.
    ASSERT_EQ(root()->mapLevels_arr.size(), 200u) << "saveMapLevels after a restart";
    EXPECT_EQ(root()->mapLevels_arr[2].highScore, 340u);
    EXPECT_FALSE(root()->mapLevels_arr[2].locked);
}

}  // namespace
}  // namespace hidden_objects
