/*
 * Checks the avatar selector as a player meets it: opened by tapping the token on the map, with
 * locked avatars bought for coins and an unlocked one chosen by a tap. The tests follow a tap
 * through the unlock panel into the coin count, the saved locks and the tile, then through the
 * choice back to the token's picture on the map. Game-wide settings have to be made before the map
 * is opened.
 */
#include "game/hidden_objects/overlays/AvatarSelector.h"

#include <gtest/gtest.h>

#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/screens/map/Player.h"
#include "game/hidden_objects/ui/Avatar.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "map/MapFixture.h"

namespace hidden_objects::testing_support {
namespace {

using overlays::AvatarSelector;
using overlays::unlock::TokensGenericUnlock;

struct AvatarSelectorTest : MapFixture {
    ui::Avatar& tile(AvatarSelector& selector, int idx) {
        // Tiles are found by name, "avatar" and the index, anywhere below the selector.
        auto* t = dynamic_cast<ui::Avatar*>(find(selector, "avatar" + std::to_string(idx)));
        EXPECT_NE(t, nullptr) << idx;
        return *t;
    }
    /// The selector the token's tap opens over the map.
    AvatarSelector& openFromToken(screens::map::Map& map) {
        tap(*map.player());
        // The selector is looked up only after its opening has had time to run.
        loop.runFor(1500);
        auto* selector = dynamic_cast<AvatarSelector*>(find(map, "AvatarSelector"));
        EXPECT_NE(selector, nullptr);
        return *selector;
    }
};

TEST(AvatarSelectorColumns, FourOnAWideScreenElseThree) {
    struct Case {
        double w, h;
        int32_t columns;
    };
    // Four columns need a width above 0.65 of the height: 650 x 1000 is exactly 0.65 and still
    // gets three, while 651 x 1000 gets four.
    for (const auto& c : {Case{480, 800, 3}, Case{1080, 1920, 3}, Case{768, 1024, 4},
                          Case{650, 1000, 3}, Case{651, 1000, 4}})
        EXPECT_EQ(AvatarSelector::columnsFor(c.w, c.h), c.columns) << c.w << "x" << c.h;
}

TEST_F(AvatarSelectorTest, AFreshSaveLocksAllButTheFirstUntilCoinsBuyThem) {
    Root::setNumTokens(12);
    auto& map = openMap();
    auto& selector = openFromToken(map);
    EXPECT_FALSE(tile(selector, 0).locked);
    EXPECT_EQ(tile(selector, 0).coin(), nullptr);
    // Starts at 1 because avatar 0 is free from the start and carries neither lock nor coin.
    for (int i = 1; i < screens::map::Player::NUM_AVATARS; ++i) {
        EXPECT_TRUE(tile(selector, i).locked) << i;
        EXPECT_NE(tile(selector, i).lockPicture(), nullptr) << i;
        EXPECT_NE(tile(selector, i).coin(), nullptr) << i;
    }
    tap(tile(selector, 3));
    loop.runFor(1500);
    auto* panel = dynamic_cast<TokensGenericUnlock*>(find(selector, "TokensGenericUnlock"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->price(), 5);
    EXPECT_EQ(panel->unlockType(), TokensGenericUnlock::UNLOCK_AVATAR);
    EXPECT_EQ(root()->unlockScreenInitiatorID, "map");
    ASSERT_TRUE(panel->showsBuyView());
    tap(*panel->view()->getChildByName("Buy"));
    loop.runFor(4000);
    // 12 coins less the price of 5.
    EXPECT_EQ(Root::numTokens(), 7);
    // An entry with no saved value counts as locked here, so the check passes only if the purchase
    // was really written.
    EXPECT_FALSE(storage().avatarsLocks_arr[3].value_or(true));
    EXPECT_FALSE(tile(selector, 3).locked);
    EXPECT_EQ(tile(selector, 3).coin(), nullptr);
    EXPECT_EQ(storage().selectedAvatar, 0) << "buying does not choose";
    // A tap on the bought avatar chooses it; the selector fades and the map swaps the token.
    tap(tile(selector, 3));
    // The choice is stored on the tap itself, before the fade ends, while the token's picture is
    // checked only once the selector has gone.
    EXPECT_EQ(storage().selectedAvatar, 3);
    EXPECT_NE(find(map, "AvatarSelector"), nullptr) << "still fading";
    loop.runFor(1200);
    EXPECT_EQ(find(map, "AvatarSelector"), nullptr);
    EXPECT_EQ(map.player()->avatar()->texture(), Root::assets->getTexture("avatar_3"));
}

TEST_F(AvatarSelectorTest, WithoutCoinsNoAvatarIsLockedAndClosingKeepsTheChoice) {
    // Set before the map opens so that the selector is built without coins; the fixture's TearDown
    // restores the old value.
    Engine::isFreeGame = false;
    auto& map = openMap();
    auto& selector = openFromToken(map);
    for (int i = 0; i < screens::map::Player::NUM_AVATARS; ++i)
        EXPECT_FALSE(tile(selector, i).locked) << i;
    // Going back closes only the selector: the map stays the current screen and the stored choice
    // is untouched.
    root()->navigateBack();
    loop.runFor(1200);
    EXPECT_EQ(find(map, "AvatarSelector"), nullptr);
    EXPECT_EQ(storage().selectedAvatar, 0);
    EXPECT_EQ(screen(), screens::map::Map::CLASS_NAME);
}

}  // namespace
}  // namespace hidden_objects::testing_support
