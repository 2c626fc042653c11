/*
 * Checks the campaign map as a whole: where the token rests and walks, how the path is drawn, and
 * how levels are offered, bought and opened. The tests prepare progress in the save, open the map
 * and compare the token, the cell pictures, the level records and the dragger, often before and
 * after the walk. Static members of Map carry a pending unlock or a stored position from one map
 * to the next, so the tests also check when these are set and cleared.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/overlays/unlock/TokensLevelUnlock.h"
#include "game/hidden_objects/screens/map/Dragger.h"
#include "game/hidden_objects/screens/map/LevelButton.h"
#include "game/hidden_objects/screens/map/MapData.h"
#include "game/hidden_objects/screens/map/Player.h"
#include "map/MapFixture.h"
#include "platform/gpu/display/Image.h"

namespace hidden_objects::testing_support {
namespace {

using overlays::unlock::TokensGenericUnlock;
using platform::gpu::Image;
using screens::map::Map;
using screens::map::MapData;
using screens::map::Player;

struct MapScreenTest : MapFixture {
    /// The texture a path cell is drawn with.
    std::shared_ptr<platform::gpu::Texture> cellTexture(Map& map, int32_t index) {
        // Cells are named after their index on the path; an index that was not drawn gives null,
        // which equals no real texture.
        auto* picture =
            dynamic_cast<Image*>(map.atlas2()->getChildByName("path" + std::to_string(index)));
        return picture ? picture->texture() : nullptr;
    }
    std::shared_ptr<platform::gpu::Texture> texture(const std::string& name) {
        return Root::assets->getTexture(name);
    }
    /// The cell index the token walks to for a level.
    static int32_t before(Map& map, int32_t level) {
        // The token stops one cell short of the level, so level 0 gives -1, the resting place off
        // the path.
        return map.mapData()->findPos(map.mapData()->levelPositions[size_t(level)]) - 1;
    }
    /// Marks level 0 won, as a return from it finds the campaign.
    void winFirstLevel() {
        // Changed both in the running game and in the save, so the two agree when the map opens.
        // It has to be called before openMap().
        root()->mapLevels_arr[0].played = true;
        storage().saveMapLevels(root()->mapLevels_arr);
    }
};

TEST_F(MapScreenTest, TheFirstVisitShowsTheTokenRestingBeforeLevelOne) {
    auto& map = openMap();
    ASSERT_NE(map.player(), nullptr);
    EXPECT_EQ(map.player()->pos, -1);
    EXPECT_FALSE(map.player()->walking());
    EXPECT_TRUE(map.dragger()->enabled());
    EXPECT_EQ(map.mapData()->levelPositions.size(), size_t(Root::numAutoLevels));
    // Cell 0 is the first level's own cell, so the dotted path begins at cell 1.
    EXPECT_EQ(cellTexture(map, 1), texture("straightDots"));
    EXPECT_EQ(cellTexture(map, 0), texture("level"));
    // Level 2 is locked and coins cannot buy it yet: a lock, and no coin marker.
    auto* second =
        dynamic_cast<platform::gpu::DisplayObjectContainer*>(map.atlas2()->getChildByName("1"));
    ASSERT_NE(second, nullptr);
    auto* button = dynamic_cast<screens::map::LevelButton*>(second->getChildByName("button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->sc, nullptr);
    EXPECT_FALSE(button->touchable());
    EXPECT_EQ(find(map, "legend") != nullptr, true);
    EXPECT_EQ(find(map, "frame") != nullptr, true);
}

TEST_F(MapScreenTest, AWonLevelWalksTheTokenOnAndOffersTheNextLevelForCoins) {
    winFirstLevel();
    auto& map = openMap();
    // The new level is saved when the map opens, not when the walk ends, so a walk that is cut
    // short is not repeated.
    EXPECT_EQ(storage().playerMapLevel, 1);
    ASSERT_NE(map.player(), nullptr);
    EXPECT_TRUE(map.player()->walking());
    EXPECT_FALSE(map.dragger()->enabled());
    // Laid out one level back: level 1's cell is solid, the rest dotted.
    EXPECT_EQ(cellTexture(map, 1), texture("straightDots"));
    const int32_t target = before(map, 1);
    // Allows 1000 before the walk, 300 for each cell and 700 to settle. The walk starts at -1,
    // hence target + 1: a target of 3 means four cells and 2900 in all.
    loop.runFor(1000 + 300 * (target + 1) + 700);
    EXPECT_FALSE(map.player()->walking());
    EXPECT_EQ(map.player()->pos, target);
    for (int32_t i = 1; i <= target; ++i)
        EXPECT_EQ(cellTexture(map, i), texture("straightSolid")) << i;
    // target + 1 is the level's own cell, so target + 2 is the first path cell beyond it and has
    // to stay dotted.
    EXPECT_EQ(cellTexture(map, target + 2), texture("straightDots"));
    EXPECT_TRUE(map.dragger()->enabled());
    // The camera followed the token.
    EXPECT_NEAR(map.dragger()->dragPosition().x, map.player()->x(), 64);
    // Coins unlock the level just reached: a spinning coin, no lock, a tap offers it.
    const auto& record = root()->mapLevels_arr[1];
    EXPECT_TRUE(record.locked);
    EXPECT_TRUE(record.canBeUnlocked);
    EXPECT_FALSE(root()->mapLevels_arr[2].canBeUnlocked);
    auto* coin = map.atlas2()->getChildByName("coin");
    ASSERT_NE(coin, nullptr);
    // The coin must not take touches, because the tap that opens the offer belongs to the
    // thumbnail.
    EXPECT_FALSE(coin->touchable());
    auto* icon =
        dynamic_cast<platform::gpu::DisplayObjectContainer*>(map.atlas2()->getChildByName("1"));
    auto* button = dynamic_cast<screens::map::LevelButton*>(icon->getChildByName("button"));
    tap(*button->thumb);
    EXPECT_NE(find(map, "TokensLevelUnlock"), nullptr);
    EXPECT_EQ(root()->unlockScreenInitiatorID, "map");
    // Set as soon as the level is offered, before anything is bought; the next test checks that
    // closing the panel clears it.
    EXPECT_EQ(Map::unlockedLevel, 1);
}

TEST_F(MapScreenTest, BuyingTheOfferedLevelRebuildsTheMapInPlaceWithABurst) {
    winFirstLevel();
    Root::setNumTokens(500);
    auto* map = &openMap();
    loop.runFor(1000 + 300 * (before(*map, 1) + 1) + 700);
    // Takes the map as an argument and looks the button up afresh, because buying replaces the map
    // and the buttons in it.
    auto thumbOfLevel2 = [&](Map& m) {
        auto* icon =
            dynamic_cast<platform::gpu::DisplayObjectContainer*>(m.atlas2()->getChildByName("1"));
        return dynamic_cast<screens::map::LevelButton*>(icon->getChildByName("button"))->thumb;
    };
    // Closed without buying: the same map, nothing pending.
    tap(*thumbOfLevel2(*map));
    loop.runFor(1500);
    auto* panel = dynamic_cast<TokensGenericUnlock*>(find(*map, "TokensLevelUnlock"));
    ASSERT_NE(panel, nullptr);
    tap(*panel->getChildByName("closeBtn"));
    loop.runFor(2000);
    // The same address means that closing the panel did not rebuild the screen.
    EXPECT_EQ(&current<Map>(), map);
    EXPECT_EQ(find(*map, "TokensLevelUnlock"), nullptr);
    EXPECT_EQ(Map::unlockedLevel, -1);
    // Bought: a new map where this one stood, with the level open and its burst.
    tap(*thumbOfLevel2(*map));
    loop.runFor(1500);
    panel = dynamic_cast<TokensGenericUnlock*>(find(*map, "TokensLevelUnlock"));
    ASSERT_NE(panel, nullptr);
    // Copied before buying, since the map it is read from is replaced. Afterwards the old pointer
    // is only compared, never followed.
    const platform::gpu::Point at{map->mapLayer()->pivotX(), map->mapLayer()->pivotY()};
    tap(*panel->view()->getChildByName("Buy"));
    loop.runFor(4000);
    auto& rebuilt = current<Map>();
    EXPECT_NE(&rebuilt, map);
    EXPECT_FALSE(root()->mapLevels_arr[1].locked);
    EXPECT_EQ(Map::unlockedLevel, -1) << "its burst has played";
    EXPECT_EQ(Map::storedPos, at);
    EXPECT_EQ(rebuilt.atlas2()->getChildByName("coin"), nullptr);
}

TEST_F(MapScreenTest, AThumbnailTouchThatMovesIsADragNotATap) {
    auto& map = openMap();
    auto* icon =
        dynamic_cast<platform::gpu::DisplayObjectContainer*>(map.atlas2()->getChildByName("0"));
    auto* button = dynamic_cast<screens::map::LevelButton*>(icon->getChildByName("button"));
    const auto b = button->thumb->getBounds(nullptr);
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    stage().handleTouch(1, platform::gpu::TouchPhase::Began, x, y);
    // The moves add up to 10, less than the 20 at which the dragger starts to move the map. The
    // touch still does not count as a tap, although the map has stayed where it was.
    stage().handleTouch(1, platform::gpu::TouchPhase::Moved, x + 6, y);
    stage().handleTouch(1, platform::gpu::TouchPhase::Moved, x + 6, y + 4);
    stage().handleTouch(1, platform::gpu::TouchPhase::Ended, x + 6, y + 4);
    loop.runFor(200);
    EXPECT_EQ(screen(), Map::CLASS_NAME);
    // The same thumbnail with an unmoved touch opens the level, which shows that the movement
    // alone stopped the first attempt.
    tap(*button->thumb);
    loop.runFor(200);
    EXPECT_EQ(screen(), "hidden_objects.screens.Game");
    EXPECT_EQ(Root::CURRENT_MAP_LEVEL, 0);
}

TEST_F(MapScreenTest, AfterTheLastLevelTheTokenNoLongerWalksOnEveryVisit) {
    const int32_t last = Root::numAutoLevels - 1;
    for (auto& record : root()->mapLevels_arr) {
        record.played = true;
        record.locked = false;
    }
    storage().saveMapLevels(root()->mapLevels_arr);
    // The token has already reached the last level, so there is nothing further to walk to.
    storage().playerMapLevel = last;
    // The second visit matters as much as the first, because opening the map may itself write
    // progress.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        auto& map = visit == 0 ? openMap() : reopen();
        EXPECT_FALSE(Map::useShowPlayerProgress);
        EXPECT_EQ(storage().playerMapLevel, last);
        ASSERT_NE(map.player(), nullptr);
        EXPECT_FALSE(map.player()->walking());
        EXPECT_EQ(map.player()->pos, before(map, last));
        EXPECT_EQ(cellTexture(map, before(map, last)), texture("straightSolid"));
        EXPECT_TRUE(map.dragger()->enabled());
    }
}

TEST_F(MapScreenTest, WithoutCoinsTheReachedLevelUnlocksAndBurstsOnArrival) {
    Engine::isFreeGame = false;
    winFirstLevel();
    auto& map = openMap();
    // Without coins the level opens as soon as the map does, before the token gets there, and is
    // never marked as one to buy.
    EXPECT_FALSE(root()->mapLevels_arr[1].locked);
    EXPECT_FALSE(root()->mapLevels_arr[1].canBeUnlocked);
    ASSERT_TRUE(storage().mapLevels_arr().has_value());
    EXPECT_FALSE((*storage().mapLevels_arr())[1].locked) << "saved at once";
    // Stays pending during the walk; the burst starts on arrival and clears it.
    EXPECT_EQ(Map::unlockedLevel, 1);
    loop.runFor(1000 + 300 * (before(map, 1) + 1) + 700);
    EXPECT_EQ(Map::unlockedLevel, -1);
    // Dragging stays off after the walk until the burst has finished, which takes up to another
    // 1200.
    EXPECT_FALSE(map.dragger()->enabled()) << "off while the burst plays";
    EXPECT_EQ(map.atlas2()->getChildByName("coin"), nullptr);
    loop.runFor(1200);
    EXPECT_TRUE(map.dragger()->enabled());
}

TEST_F(MapScreenTest, TheMapComesBackWhereItWasLeft) {
    auto& map = openMap();
    map.moveMapTo(2000, 900);
    // Read back rather than taken from the call, because moving the map pulls a point outside the
    // limits inside.
    const platform::gpu::Point at{map.mapLayer()->pivotX(), map.mapLayer()->pivotY()};
    // Only the flag is set here; leaving the map records the position. The new map uses the flag
    // once and clears it, so a later visit does not jump back to an old place.
    Map::useStoredPos = true;
    auto& again = reopen();
    EXPECT_FALSE(Map::useStoredPos);
    EXPECT_DOUBLE_EQ(again.mapLayer()->pivotX(), at.x);
    EXPECT_DOUBLE_EQ(again.mapLayer()->pivotY(), at.y);
    EXPECT_EQ(Map::storedPos, at);
}

}  // namespace
}  // namespace hidden_objects::testing_support
