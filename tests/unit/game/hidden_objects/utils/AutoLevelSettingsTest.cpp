/*
 * Checks the generated campaign table and the saving and loading of one level's record. The table
 * is two parallel lists, so a level's mode and difficulty are read at the same index, and the
 * counts are taken over both together. The level tests send an object through a generic value and
 * back, then load one with fields missing.
 */
#include "game/hidden_objects/utils/AutoLevelSettings.h"

#include <map>

#include <gtest/gtest.h>

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/vo/LevelVO.h"

using hidden_objects::Root;
using hidden_objects::utils::AutoLevelSettings;
using hidden_objects::vo::LevelVO;

TEST(AutoLevelSettings, TheCampaignTable) {
    AutoLevelSettings::initialise();
    // The second call must not append another 200 rows; the size checks below would then see 400.
    AutoLevelSettings::initialise();
    const auto& modes = AutoLevelSettings::modes_arr;
    const auto& diffs = AutoLevelSettings::difficulty_arr;
    // ASSERT rather than EXPECT, since the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(modes.size(), 200u);
    ASSERT_EQ(diffs.size(), 200u);
    EXPECT_EQ(Root::numAutoLevels, 200);

    EXPECT_EQ(modes[3], "bonus");
    EXPECT_EQ(diffs[3], "easy");
    EXPECT_EQ(modes[22], "text");
    EXPECT_EQ(diffs[12], "hard");

    std::map<std::string, int> byDifficulty, byMode, byPair;
    std::vector<int> bonus;
    for (size_t i = 0; i < modes.size(); ++i) {
        ++byDifficulty[diffs[i]];
        ++byMode[modes[i]];
        ++byPair[diffs[i] + " " + modes[i]];
        if (modes[i] == "bonus")
            bonus.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(byDifficulty,
              (std::map<std::string, int>{{"easy", 82}, {"normal", 66}, {"hard", 52}}));
    EXPECT_EQ(
        byMode,
        (std::map<std::string, int>{
            {"normal", 75}, {"random", 62}, {"text", 23}, {"bonus", 23}, {"silhouette", 17}}));
    // Equal to the 23 bonus levels counted by mode, so a bonus level is easy throughout the table.
    EXPECT_EQ(byPair["easy bonus"], 23);
    EXPECT_EQ(byPair["hard text"], 4);
    EXPECT_EQ(byPair["normal random"], 25);
    EXPECT_EQ(bonus, (std::vector<int>{3,  11,  20,  29,  37,  44,  51,  61,  68,  74,  80, 91,
                                       96, 106, 116, 124, 132, 141, 151, 161, 169, 180, 191}));
    auto firstOf = [&](const std::string& mode) {
        return std::find(modes.begin(), modes.end(), mode) - modes.begin();
    };
    EXPECT_EQ(firstOf("silhouette"), 19);
    EXPECT_EQ(firstOf("random"), 25);
}

TEST(LevelVO, StoredObjectsOfAnyShapeLoad) {
    LevelVO fresh(7, "random", "hard");
    EXPECT_TRUE(fresh.locked);
    EXPECT_TRUE(fresh.canPlayAgain);
    EXPECT_EQ(fresh.highScore, 0u);

    auto stored = fresh.toValue();
    EXPECT_EQ(stored.asRecord().classAlias, LevelVO::CLASS_ALIAS);
    stored.set("highStars", 3);
    auto back = LevelVO::obj2VO(stored);
    EXPECT_EQ(back.idx, 7u);
    EXPECT_EQ(back.difficulty, "hard");
    EXPECT_EQ(back.highStars, 3u);
    EXPECT_TRUE(back.canPlayAgain);

    // With no locked or canPlayAgain field stored, loading gives false for both, not the true that
    // a newly constructed level starts with.
    platform::value::Value partial;
    partial.set("idx", 4);
    partial.set("playmode", "normal");
    auto old = LevelVO::obj2VO(partial);
    EXPECT_FALSE(old.canPlayAgain);
    EXPECT_FALSE(old.locked);
    EXPECT_EQ(old.difficulty, "");
}
