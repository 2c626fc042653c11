/*
 * Checks how scene XML becomes a list of items: which scene is chosen, which items are skipped,
 * how names and numbers are read, and what is logged when the data is faulty. One small document
 * serves the reading tests, the fault cases each parse their own, and the text helpers are called
 * directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/hidden_objects/ui/level/SceneData.h"
#include "platform/runtime/Log.h"

namespace hidden_objects::ui::level {
namespace {

// The scenes are out of order on purpose of the lookup: "1" comes first, so an index taken as a
// position would pick the wrong one. The tab is written as &#9; because a literal tab in an
// attribute would be read as a space.
constexpr const char* kScenes = R"(<scenes>
  <scene name="1">
    <item name="Background_back" x="0" y="0" type="background"/>
    <item name="  Cup " source="images/scenes/1/Cup.png" x="810" y="956" type="normal "/>
    <item name="&#9;Tab" x="12.7" y="-3" type="always"/>
    <item name="Key" source="images/scenes/1/location2/Key.png" multiLocation="true" x="1" y="1"/>
    <item name="Key" source="images/scenes/1/Key.png" multiLocation="true" x="abc" type="normal"/>
    <item name="Lamp" source="images/scenes/1/location2/Lamp.png" multiLocation="yes"/>
  </scene>
  <scene name="0"/>
</scenes>)";

struct SceneDataTest : ::testing::Test {
    SceneDataTest() { doc.load_string(kScenes); }
    pugi::xml_document doc;
};

TEST_F(SceneDataTest, ReadsTheItemsOfTheSceneNamedByTheIndexByTheFilesRules) {
    EXPECT_EQ(SceneData::numScenes(&doc), 2);
    auto items = SceneData::levelItems(&doc, 1);
    // Six items are listed and four remain: Background_back is dropped, and so is the Key whose
    // source lies in location2 and whose multiLocation is "true".
    ASSERT_EQ(items.size(), 4u);
    // Blanks are trimmed, a tab stays; the background item and a located copy are skipped.
    EXPECT_EQ(items[0].name, "Cup");
    EXPECT_EQ(items[0].x, 810);
    EXPECT_EQ(items[0].y, 956);
    // Only the name is trimmed here; the type keeps its trailing blank.
    EXPECT_EQ(items[0].type, "normal ");
    EXPECT_EQ(items[1].name, "\tTab");
    // 12.7 is cut to 12, not rounded to 13.
    EXPECT_EQ(items[1].x, 12);
    EXPECT_EQ(items[1].y, -3);
    EXPECT_EQ(items[2].name, "Key");
    EXPECT_TRUE(items[2].multiLocation);
    // "abc" and a missing y both read as 0.
    EXPECT_EQ(items[2].x, 0);
    EXPECT_EQ(items[2].y, 0);
    // Only the text "true" sets the flag, so a located source without it is created.
    EXPECT_EQ(items[3].name, "Lamp");
    EXPECT_FALSE(items[3].multiLocation);
    EXPECT_TRUE(SceneData::levelItems(&doc, 0).empty());
}

TEST_F(SceneDataTest, AMissingSceneOrFileGivesNoItemsWithOneLogLine) {
    std::vector<std::string> lines;
    // The sink writes to the local lines by reference, so the previous one must be put back before
    // the test ends.
    auto previous = platform::runtime::Log::setSink(
        [&](platform::runtime::LogKind, const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(SceneData::levelItems(&doc, 7).empty());
    EXPECT_TRUE(SceneData::levelItems(nullptr, 0).empty());
    platform::runtime::Log::setSink(previous);
    // One line for the missing scene and one for the null document.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no scene named '7'"), std::string::npos);
    EXPECT_EQ(SceneData::numScenes(nullptr), 0);
}

// Number texts that are not numbers and scenes named twice are said, one line each; the
// items read as before.
TEST(SceneDataFaults, BadNumbersAndDuplicateScenesAreSaid) {
    struct Case {
        const char* scenes;
        size_t items;
        const char* line;
    };
    const std::vector<Case> cases = {
        {R"(<scenes><scene name="0"><item name="Cup" x="abc" y="2"/></scene></scenes>)", 1,
         "scene '0', item 'Cup': x \"abc\" is not a number; it reads as 0"},
        {R"(<scenes><scene name="0"><item name="Cup" x="1" y="12px"/></scene></scenes>)", 1,
         "scene '0', item 'Cup': y \"12px\" is not a number; it reads as 12"},
        {R"(<scenes><scene name="0"><item name="A"/></scene><scene name="0"><item name="B"/>
            <item name="C"/></scene></scenes>)",
         1, "2 scenes are named '0'; the first is used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenes);
        pugi::xml_document doc;
        doc.load_string(c.scenes);
        // A new capture for each case, opened before the items are read, so the count of one line
        // covers that case alone.
        platform::runtime::LogCapture log;
        EXPECT_EQ(SceneData::levelItems(&doc, 0).size(), c.items);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.line));
    }
}

TEST(SceneDataText, TrimsOnlyBlanksAndReadsWholeNumbers) {
    EXPECT_EQ(SceneData::trim("   "), "");
    EXPECT_EQ(SceneData::trim(" a b "), "a b");
    EXPECT_EQ(SceneData::trim("\ta\t"), "\ta\t");
    // Cut toward zero: -7.9 gives -7, where rounding down would give -8.
    EXPECT_EQ(SceneData::wholeNumber("-7.9"), -7);
    EXPECT_EQ(SceneData::wholeNumber(""), 0);
    // "nan" needs its own rule, since converting a NaN to an integer is undefined in C++.
    EXPECT_EQ(SceneData::wholeNumber("nan"), 0);
    EXPECT_EQ(SceneData::wholeNumber(nullptr), 0);
}

}  // namespace
}  // namespace hidden_objects::ui::level
