// The main menu as the player presses it: presses are taken only while it is idle, and its
// hidden debug code prints the label style sheet whole.
#include <gtest/gtest.h>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/screens/GameDifficulty.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/utils/LogToScreen.h"
#include "game/hidden_objects/utils/Secret.h"
#include "platform/classic/TextBox.h"
#include "ui/UiFixture.h"

namespace hidden_objects::screens {
namespace {

using testing_support::UiFixture;

// Counts the playGame events that reach the root, so a case can tell how many presses the menu
// acted on. The menu comes from the base fixture and is still in its intro when a case begins.
struct MainMenuPressTest : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        listeners += root()->addEventListener("playGame", [this](auto&) { ++playGames; });
    }
    void TearDown() override {
        // The debug case leaves a text box on the native stage. It is reset here, before the base
        // fixture takes the engine down.
        utils::LogToScreen::reset();
        UiFixture::TearDown();
    }
    // Looks the button up afresh on each call, since the current screen changes. The result is
    // null when the screen is not the main menu or lacks the layer or the name, so a case may
    // dereference it only while the menu is up.
    platform::gpu::DisplayObject* menuButton(const std::string& name) {
        auto* menu = dynamic_cast<MainMenu*>(root()->currentScreen.get());
        auto* level = menu ? dynamic_cast<platform::gpu::DisplayObjectContainer*>(
                                 menu->getChildByName("buttonLevel"))
                           : nullptr;
        return level ? level->getChildByName(name) : nullptr;
    }
    int playGames = 0;
    platform::events::ScopedListeners listeners;
};

TEST_F(MainMenuPressTest, PressesDuringTheIntroAndAfterAnOutroBeganAreIgnored) {
    ASSERT_NE(menuButton("play_free"), nullptr);
    tap(*menuButton("play_free"));  // the intro is still playing
    loop.runFor(2500);
    EXPECT_EQ(playGames, 0);
    EXPECT_EQ(screen(), MainMenu::CLASS_NAME);
    // Idle now: the first press plays the outro; what is pressed meanwhile does nothing.
    tap(*menuButton("play_free"));
    // The loop is not run between these three presses, so the second and third arrive while the
    // outro of the first is under way. A menu that queued them would show it in the count or in
    // the mode below.
    tap(*menuButton("play"));
    tap(*menuButton("play_free"));
    loop.runFor(2500);
    EXPECT_EQ(playGames, 1);
    EXPECT_FALSE(Config::getInstance().levelsMapMode) << "the campaign press was ignored";
    EXPECT_EQ(screen(), GameDifficulty::CLASS_NAME);
}

TEST_F(MainMenuPressTest, TheDebugCodePrintsTheScaleAndEveryPropertyOfEachStyle) {
    loop.runFor(2500);
    const double w = stage().stageWidth();
    // L taps at a tenth of the width and the other letter at nine tenths, which is x 48 and 432 on
    // a stage 480 wide.
    for (char side : std::string(utils::Secret::CODE_DEBUG))
        tapAt(side == 'L' ? w * 0.1 : w * 0.9, 2);
    auto& native = *engine->nativeStage;
    ASSERT_GT(native.numChildren(), 0);
    // The console is expected as the topmost native child. The check above keeps the index from
    // becoming -1 on an empty stage.
    auto* console = dynamic_cast<platform::classic::TextBox*>(
        native.getChildAt(native.numChildren() - 1).get());
    ASSERT_NE(console, nullptr);
    ASSERT_EQ(console->name(), "LogToScreen");
    const std::string text = console->text();
    EXPECT_NE(text.find("Game SCALE: 1\n\nStyles:\n"), std::string::npos) << text;
    const auto& sheet = *Config::getInstance().styles;
    for (const auto& name : sheet.selectors()) {
        SCOPED_TRACE(name);
        const auto style = sheet.styleOf(name);
        // The newline in front ties the match to the start of a line, so a selector that ends
        // another one's name is not found inside it.
        const size_t from = text.find("\n" + name + " = ");
        ASSERT_NE(from, std::string::npos);
        // Cuts the line without either newline: with newlines at 10 and 30 it takes 19 characters
        // from 11. If no newline follows, the length stays huge and the cut runs to the end of the
        // text.
        const std::string line = text.substr(from + 1, text.find('\n', from + 1) - from - 1);
        // Each check compares two truths, so a property printed without being set fails just as
        // one that was set but left out.
        EXPECT_EQ(line.find("fontFamily=") != std::string::npos, style.font.has_value()) << line;
        EXPECT_EQ(line.find("fontSize=") != std::string::npos, style.size.has_value()) << line;
        EXPECT_EQ(line.find("color=#") != std::string::npos, style.color.has_value()) << line;
        EXPECT_EQ(line.find("fontWeight=") != std::string::npos, style.bold.has_value()) << line;
        EXPECT_EQ(line.find("leading=") != std::string::npos, style.leading.has_value()) << line;
    }
    // Fixed samples, because the loop above would pass without checking anything if the sheet had
    // no selectors.
    EXPECT_NE(text.find(".miniGamesOffset = leading=4 \n"), std::string::npos) << text;
    EXPECT_NE(text.find("h1 = fontFamily="), std::string::npos) << text;
}

}  // namespace
}  // namespace hidden_objects::screens
