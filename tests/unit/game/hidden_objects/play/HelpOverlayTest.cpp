/*
 * Drives the first-run help of a level through its two steps, a zoom demonstration and then
 * enlarged views of targets, and checks what follows it. Tests open a level without passing the
 * help, let time run, and close steps with the back key or a tap on Continue. The saved flag
 * pinchHintSeen links them: it must stay false until step two is closed, and the story appears
 * only after that. Other tests cover leaving in mid-demo, a bonus level that shows no help, and
 * the order of the fun facts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <pugixml.hpp>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/overlays/level/HelpOverlay.h"
#include "game/hidden_objects/overlays/level/StoryOverlay.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/ui/effects/IntroOutroAnim.h"
#include "game/hidden_objects/ui/level/GuessItem.h"
#include "game/hidden_objects/ui/level/ZoomAndPanWrapper.h"
#include "platform/runtime/Application.h"
#include "play/PlayFixture.h"

namespace hidden_objects::overlays {
namespace {

using screens::Game;

/// A free-play level opened on a fresh save store, which shows the first-run help.
struct HelpOverlayTest : testing_support::PlayFixture {
    // Unlike openLevel of the base fixture, this leaves the help standing. The shared pointer it
    // returns also keeps the screen alive after the router has moved on, so a test can still read
    // its zoom. It is null if the current screen is no Game.
    std::shared_ptr<Game> openFreshLevel() {
        Config::getInstance().levelsMapMode = false;
        root()->updateFromConfig();
        Root::DIFFICULTY = "normal";
        Root::GAME_PLAY_MODE = "normal";
        root()->loadPageByID("game");
        run(3000);
        return std::dynamic_pointer_cast<Game>(root()->currentScreen);
    }
    // Gives null when no help is up, since a dynamic_cast of a null child is null as well. Look it
    // up again after a step closes, because the next step may be another object.
    HelpOverlay* help(Game& game) {
        return dynamic_cast<HelpOverlay*>(game.getChildByName("HelpOverlay"));
    }
    double zoom(Game& game) { return game.container->scaleX(); }
    void back() {
        platform::runtime::Application::instance().keyDown(platform::runtime::keys::BACK);
    }
    LocalStorage& storage() { return LocalStorage::getInstance(Root::GAME_ID); }
};

TEST_F(HelpOverlayTest, TheHelpDemonstratesZoomThenEnlargeAndIsSavedWhenStepTwoCloses) {
    ASSERT_FALSE(storage().pinchHintSeen);
    auto game = openFreshLevel();
    ASSERT_NE(game, nullptr);
    const double fitted = game->zoomAndPanWrapper->minScale;
    auto* first = help(*game);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->step, 1);
    EXPECT_EQ(game->getChildByName("StoryOverlay"), nullptr) << "the story waits for the help";
    // Runs of 61 ticks shrink and grow by turns; a fitted picture cannot shrink, so the
    // scene zooms in and back out about the screen centre.
    double largest = 0;
    // Twenty samples 100 ms apart cover 2 s of the demo, enough to meet the enlarged phase while
    // checking that the scene never drops below its fitted scale.
    for (int sample = 0; sample < 20; ++sample) {
        run(100);
        EXPECT_GE(zoom(*game), fitted);
        largest = std::max(largest, zoom(*game));
    }
    EXPECT_GT(largest, fitted * 1.05);

    // In step 1 the back key moves on to step 2 and does not leave the level. The flag is still
    // unsaved at that point.
    back();
    EXPECT_DOUBLE_EQ(zoom(*game), fitted) << "closing step 1 returns to the fitted view";
    auto* second = help(*game);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->step, 2);
    EXPECT_FALSE(storage().pinchHintSeen);
    run(500);
    EXPECT_DOUBLE_EQ(zoom(*game), fitted) << "no zoom tick outlives step 1";

    // Every 0.8 s another target's enlarged view opens, with the hand under its cell.
    std::vector<const ui::level::GuessItem*> shown;
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_NE(game->oldGuessItemClicked, nullptr);
        // Hand and cell are both measured with getBounds(nullptr), so their centres can be
        // compared although they have different parents.
        const auto* cell = game->oldGuessItemClicked;
        shown.push_back(cell);
        auto b = cell->getBounds(nullptr);
        auto h = second->_hand->getBounds(nullptr);
        EXPECT_NEAR(h.x + h.width / 2, b.x + b.width / 2, 1) << tick;
        EXPECT_TRUE(game->scaledUpGFX->visible());
        // One tick of the demo: after 800 ms the next pass must find another cell open.
        run(800);
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    // Replacing a picture view leaves the scene's atlas, which the view only shows.
    auto atlas = game->gamePanel->items2guess_arr.front()->sceneItem->gfx->texture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_FALSE(atlas->source()->disposed());

    // Step 2 is closed by a real tap on its button, where step 1 was closed by the key; both ways
    // are covered.
    auto b = second->getChildByName("Continue")->getBounds(nullptr);
    tap({b.x + b.width / 2, b.y + b.height / 2});
    EXPECT_EQ(help(*game), nullptr);
    EXPECT_TRUE(storage().pinchHintSeen);
    EXPECT_EQ(game->oldGuessItemClicked, nullptr) << "the open view closes with the help";
    EXPECT_NE(game->getChildByName("StoryOverlay"), nullptr) << "then the story";
    // If the help still held the back key, this press would not reach the story and the story
    // would stay open.
    back();
    run(2000);
    EXPECT_EQ(game->getChildByName("StoryOverlay"), nullptr) << "the back key is the story's";
}

TEST_F(HelpOverlayTest, TheDemoTicksStopWhenTheirOverlayOrTheLevelGoes) {
    auto game = openFreshLevel();
    ASSERT_NE(help(*game), nullptr);
    run(1500);
    help(*game)->removeFromParent(true);
    // The zoom is read after the removal, at whatever point of the demo it stopped. Any later
    // change must come from a tick that is still running.
    const double left = zoom(*game);
    run(1000);
    EXPECT_DOUBLE_EQ(zoom(*game), left) << "the overlay went";

    // The next level shows the help again (it was never finished); leave it mid-demo while
    // something still holds the old level screen.
    auto next = openFreshLevel();
    // The first level is still held by its pointer, so the two addresses can differ only if a new
    // screen was made.
    ASSERT_NE(next, game);
    ASSERT_NE(help(*next), nullptr);
    run(1500);
    // The page changes while step 1 is zooming. The pointer next keeps the old screen readable, so
    // a tick that goes on would show up as a changed scale.
    root()->loadPageByID("mainMenu");
    run(100);
    const double atLeaving = zoom(*next);
    run(1000);
    EXPECT_DOUBLE_EQ(zoom(*next), atLeaving) << "the level went during step 1";

    auto third = openFreshLevel();
    // This moves the third level to step 2, whose ticks open views through the game panel, unlike
    // the zoom ticks tested above.
    back();
    ASSERT_NE(help(*third), nullptr);
    ASSERT_EQ(help(*third)->step, 2);
    root()->loadPageByID("mainMenu");
    // Without the mend the next tick would open a view on the cleaned level's panel.
    run(3000);
    EXPECT_EQ(screen(), screens::MainMenu::CLASS_NAME);
    EXPECT_FALSE(storage().pinchHintSeen) << "a help left unfinished shows again";
}

TEST_F(HelpOverlayTest, ACampaignBonusLevelShowsNoHelp) {
    Config::getInstance().levelsMapMode = true;
    root()->updateFromConfig();
    ASSERT_GT(root()->mapLevels_arr.size(), 3u);
    ASSERT_EQ(root()->mapLevels_arr[3].playmode, Root::GAME_MODE_BONUS);
    // The index counts from zero and names the same entry whose play mode was checked just before.
    Root::CURRENT_MAP_LEVEL = 3;
    root()->loadPageByID("game");
    run(3000);
    auto& game = current<Game>();
    EXPECT_EQ(help(game), nullptr);
    EXPECT_EQ(game.getChildByName("LevelDescriptionOverlay"), nullptr);
    ASSERT_NE(game.gamePanel->timeCounter, nullptr);
    EXPECT_TRUE(game.gamePanel->timeCounter->running()) << "the banner, then play at once";
    EXPECT_FALSE(storage().pinchHintSeen);
}

TEST_F(HelpOverlayTest, FunFactsShowEveryStoryOnceBeforeAnyRepeats) {
    Config::getInstance().storyFunFactMode = true;
    auto doc = std::make_shared<pugi::xml_document>();
    auto stories = doc->append_child("stories");
    // Six stories are added, one of them with an empty level key. The set expected below holds the
    // five numbered keys only, so the empty one must not be drawn.
    for (const char* key : {"0", "", "1", "2", "3", "4"}) {
        auto story = stories.append_child("story");
        story.append_attribute("level") = key;
        story.append_child("content").text() = (std::string("Fact ") + key).c_str();
    }
    root()->story_xml = doc;

    auto first = openFreshLevel();
    // The story waits for the help, so the overlay can be looked up only after both steps have
    // been passed.
    passHelp(*first);
    auto* story = dynamic_cast<StoryOverlay*>(first->getChildByName("StoryOverlay"));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->story_str, "Fact " + first->currentFactIndex);
    std::set<std::string> facts{first->currentFactIndex};
    // Levels 1 to 4 add four more facts to the first. Since a set drops duplicates, five entries
    // prove that none came twice.
    for (int level = 1; level < 5; ++level)
        facts.insert(openLevel("easy", "normal", level).currentFactIndex);
    EXPECT_EQ(facts, (std::set<std::string>{"0", "1", "2", "3", "4"}));
    // The sixth fact must be one of the five already seen. Which one is left open, because the new
    // order is not fixed.
    EXPECT_EQ(facts.count(openLevel("easy", "normal", 5).currentFactIndex), 1u)
        << "a sixth level starts a new order";
}

}  // namespace
}  // namespace hidden_objects::overlays
