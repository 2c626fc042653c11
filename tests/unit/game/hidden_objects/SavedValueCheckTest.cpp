/*
 * Checks how LocalStorage treats single values in a save that have the wrong type or range. Each
 * test writes a JSON save into a temporary storage folder, opens the store and compares its
 * fields, the captured log and any kept copy. Numbers written as text are accepted quietly; other
 * misfits fall back to the default for that key alone and put the original file aside before the
 * store is first written.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/ShippedConfig.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

using hidden_objects::Config;
using hidden_objects::LocalStorage;
using hidden_objects::Root;

namespace {

struct SavedValueFixture : ::testing::Test {
    fakes::TempFolder dir;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>(1000000.0);
    platform::runtime::RunLoop loop{clock};

    SavedValueFixture() {
        platform::runtime::Folders::configure(dir / "app", dir / "storage", dir / "docs");
        std::string shipped = hidden_objects::kShippedConfigXml;
        Config::getInstance().readConfigText(&shipped);
    }
    // Drops the store before the temporary folder, clock and loop are destroyed.
    ~SavedValueFixture() override { LocalStorage::resetInstance(); }

    std::filesystem::path saveFile() const {
        return dir / "storage" / (std::string(Root::GAME_ID) + ".json");
    }
    void writeSave(const std::string& json) {
        std::filesystem::create_directories(dir / "storage");
        std::ofstream(saveFile()) << json;
    }
    // A missing file gives an empty string, so an absent copy shows up as a mismatch with the
    // save.
    std::string read(const std::filesystem::path& file) const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(SavedValueFixture, NumbersSavedAsTextLoadAsNumbers) {
    writeSave(R"({"numTokens": "750", "selectedAvatar": "3", "loterryAvailDate": "5000.5"})");
    platform::runtime::LogCapture log;
    auto& s = LocalStorage::getInstance(Root::GAME_ID);
    EXPECT_EQ(s.numTokens, 750);
    EXPECT_EQ(s.selectedAvatar, 3);
    EXPECT_EQ(s.loterryAvailDate, 5000.5);
    // Converting text to a number is not damage, so no copy is made.
    EXPECT_FALSE(std::filesystem::exists(dir / "storage" /
                                         (std::string(Root::GAME_ID) + ".corrupt-1.json")));
}

TEST_F(SavedValueFixture, AValueOfTheWrongTypeIsLoggedTakesItsDefaultAndIsKeptInACopy) {
    struct Case {
        const char* key;
        const char* json;
    };
    const Case cases[] = {
        {"numTokens", R"("abc")"},
        {"numTokens", "1e300"},
        {"numTokens", "99999999999"},
        {"numTokens", "-5"},
        {"numTokens", "true"},
        {"numTokens", R"({"a": 1})"},
        {"numTokens", "12.5"},
        {"selectedAvatar", "-1"},
        {"selectedAvatar", "4000000000"},
        {"playerLevel", "-3"},
        {"playerLevel", "1e12"},
        {"levelsUnlocked", "[]"},
        {"soundOn", R"("no")"},
        {"avatarsLocks_arr", "7"},
        {"playModesLocked", R"("text")"},
        {"difficultyLocked", R"([1, 2])"},
        {"loterryAvailDate", "1e300"},
        {"mapLevels_arr", R"({"x": 1})"},
    };
    for (const auto& c : cases) {
        // Every save also carries a good totalSpins, which must still load as 9: one bad value
        // does not discard the rest.
        const std::string save =
            std::string(R"({"totalSpins": 9, ")") + c.key + "\": " + c.json + "}";
        writeSave(save);
        platform::runtime::LogCapture log;
        auto& s = LocalStorage::getInstance(Root::GAME_ID);
        // The opening bracket ends the key, so only a line naming exactly this key counts. One
        // line is allowed, not one per later use.
        const std::string line = std::string("the saved ") + c.key + " (";
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                [&](const auto& l) { return l.find(line) != std::string::npos; }),
                  1)
            << save;
        EXPECT_EQ(s.totalSpins, 9) << save;
        EXPECT_TRUE(s.soundOn) << save;
        // All these defaults hold in each case, because a key is either the bad one or absent from
        // the save.
        EXPECT_EQ(s.numTokens, 0) << save;
        EXPECT_EQ(s.selectedAvatar, 0) << save;
        EXPECT_EQ(s.playerMapLevel, 0) << save;
        EXPECT_FALSE(s.loterryAvailDate) << save;
        EXPECT_FALSE(s.mapLevels_arr()) << save;
        // This setter causes the store's first write, which replaces the damaged file; the copy
        // must already hold the original text, byte for byte.
        s.cacheNumSpins(2);
        auto kept = dir / "storage" / (std::string(Root::GAME_ID) + ".corrupt-1.json");
        EXPECT_EQ(read(kept), save) << "the file as it was is kept before the first write";
        // Lets the next case read its own save instead of getting this instance back.
        LocalStorage::resetInstance();
        // Frees the name, so the next case finds its copy under number 1 again.
        std::filesystem::remove(kept);
    }
}
