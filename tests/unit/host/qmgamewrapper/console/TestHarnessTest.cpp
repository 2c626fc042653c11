/*
 * Drives the debug console through its public calls and checks the collected log text and styles,
 * the picture of its window, and the clicks on its buttons. The fixture supplies fonts, offscreen
 * video and a virtual-clock loop. Each test command appends its own label to a shared list, so
 * that list shows which buttons ran and in what order. Native windows are allowed by default; a
 * test that wants none turns them off before it builds the console.
 */
#include "host/qmgamewrapper/console/TestHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/commands/InlineCommand.h"
#include "host/qmgamewrapper/console/ButtonLayout.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/text/FontLibrary.h"
#include "platform/media/ImageEncoder.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/UtilityWindow.h"

namespace qmgamewrapper::console {
namespace {

using commands::ICommand;
using commands::InlineCommand;
using platform::classic::text::TextStyle;
using platform::runtime::UtilityWindow;

/// The console on the virtual clock, with SDL's offscreen video for its window.
class TestHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The build's application folder holds the fonts the labels are measured in.
        platform::runtime::Folders::configure(HO_TEST_APP_DIR, temp.path(), temp.path());
        // The library reads the application's fonts once per process: an earlier test of this
        // binary may have read them from a folder that holds none.
        auto& fonts = platform::classic::text::FontLibrary::instance();
        // Adding the folder only when the default family is absent keeps a process that already
        // has the fonts from loading them again.
        if (!fonts.hasFamily(platform::classic::text::FontLibrary::DEFAULT_FAMILY))
            fonts.addFolder(std::filesystem::path(HO_TEST_APP_DIR) / "fonts");
        // The driver hint has to be set before the video subsystem starts, because SDL picks its
        // driver during that call.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Held for the whole run, as the app's main window holds it.
        static const bool videoHeld =
            SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        // The static above is computed once per process, so a failed start is remembered and stops
        // each later test of this fixture here too.
        ASSERT_TRUE(videoHeld) << SDL_GetError();
        UtilityWindow::setAllowed(true);
    }
    // The permission is a static setting that outlives the test, so it is withdrawn here rather
    // than left on for whatever runs next.
    void TearDown() override { UtilityWindow::setAllowed(false); }

    // The command holds a copy of the label but a bare pointer to the fixture, so it must not be
    // run after the fixture is gone.
    std::shared_ptr<ICommand> command(const std::string& label) {
        return std::make_shared<InlineCommand>(
            label, [this, label](const platform::value::List&) { ran.push_back(label); });
    }

    fakes::TempFolder temp;
    platform::runtime::RunLoop loop{std::make_shared<platform::runtime::VirtualClock>(0.0)};
    std::vector<std::string> ran;
};

// A line logged before createConsole is lost, not queued: the text starts with the sandbox line
// and goes straight on to the line logged afterwards. The log area works even though no window
// exists.
TEST_F(TestHarnessTest, WithoutNativeWindowsTheLogStillCollects) {
    UtilityWindow::setAllowed(false);
    TestHarness console;
    console.log("dropped before the console exists");
    console.createConsole({command("Simulate Back Button")});
    EXPECT_FALSE(console.window());
    console.log("Game Quit.");
    EXPECT_EQ(console.logArea()->text(), "[Sandbox Start]\nGame Quit.");
}

TEST_F(TestHarnessTest, LinesOfANonZeroLevelAreRedWithTheirLineBreak) {
    UtilityWindow::setAllowed(false);
    TestHarness console;
    console.createConsole({});
    console.log("y");
    console.log("x", 1);
    const auto& styled = console.logArea()->styledText();
    // The text is "[Sandbox Start]\ny\nx", so the match is at index 17. Index 16 is the "y" of the
    // plain line, and 17 and 18 are the break and the "x" of the red one.
    const size_t red = styled.text.find("\nx");
    ASSERT_NE(red, std::string::npos);
    const TextStyle& before = styled.styleAt(red - 1, {});
    EXPECT_EQ(before.color, 0x000000u);
    EXPECT_EQ(before.size, 10);
    // The break in front of the line carries the line's own style, so it is checked together with
    // the letter: 16 points and bold, against 10 points for plain text.
    for (size_t at : {red, red + 1}) {
        const TextStyle& s = styled.styleAt(at, {});
        EXPECT_EQ(s.color, 0xFF0000u);
        EXPECT_TRUE(s.bold);
        EXPECT_EQ(s.size, 16);
    }
}

TEST_F(TestHarnessTest, TheWindowShowsTheLogAndRunsItsButtonsCommands) {
    TestHarness console;
    console.createConsole({command("Simulate Back Button"), command("Second")});
    ASSERT_TRUE(console.window());
    console.log("Init Container.");
    console.log("could not load game", 2);
    // A frame is run before the picture is read, so that the lines just logged have had a chance
    // to be drawn.
    loop.runFrames(1);
    const auto& picture = console.window()->window().shown();
    EXPECT_EQ(picture.width, TestHarness::WINDOW_WIDTH);
    EXPECT_EQ(picture.height, TestHarness::WINDOW_HEIGHT);
    ASSERT_TRUE(platform::media::ImageEncoder::savePng(picture, "console_600x800.png"));

    const auto& area = console.buttonArea();
    EXPECT_EQ(area->y(), 580);
    EXPECT_EQ(area->getChildAt(0)->name(), "consoleStatus");
    // The status line comes first and the buttons follow in the order of their commands. The count
    // is asserted because the next two lines index children 1 and 2.
    ASSERT_EQ(area->numChildren(), 3);
    area->getChildAt(1)->dispatchEventWith(platform::classic::mouse_events::CLICK, true);
    area->getChildAt(2)->dispatchEventWith(platform::classic::mouse_events::CLICK, true);
    EXPECT_EQ(ran, (std::vector<std::string>{"Simulate Back Button", "Second"}));
}

TEST_F(TestHarnessTest, AnEmptyCommandListShowsTheStatusLineAlone) {
    TestHarness console;
    console.createConsole({});
    ASSERT_TRUE(console.window());
    // The single child is the status line, which is present even when there are no commands.
    EXPECT_EQ(console.buttonArea()->numChildren(), 1);
    auto status =
        std::dynamic_pointer_cast<platform::classic::TextBox>(console.buttonArea()->getChildAt(0));
    EXPECT_EQ(status->text(), "Ready");
}

TEST_F(TestHarnessTest, TheRowPlacesButtonsSideBySideWithoutWrapping) {
    // The row starts at (0, 20), is 150 wide and leaves a gap of 4, so buttons sit at y = 20 + 4 =
    // 24.
    ButtonLayout row({0, 20, 150, 100}, 4);
    std::vector<std::shared_ptr<SimpleButton>> buttons;
    for (const char* label : {"A longer label", "B", "Third label past the edge"})
        buttons.push_back(std::make_shared<SimpleButton>(command(label)));
    for (const auto& b : buttons)
        row.addButton(b);
    auto parent = std::make_shared<platform::classic::Group>();
    row.attach(parent);
    row.layout();
    EXPECT_EQ(parent->numChildren(), 3);
    double x = 0;
    // Each button starts one gap after the end of the one before. With widths of 60 and 20 the
    // three would start at 4, 68 and 92.
    for (const auto& b : buttons) {
        x += 4;
        EXPECT_DOUBLE_EQ(b->x(), x);
        EXPECT_DOUBLE_EQ(b->y(), 24);
        x += b->width();
    }
    // The third button begins beyond the row's width of 150 and yet passed the y check above,
    // which is what shows that the row does not wrap.
    EXPECT_GT(buttons[2]->x(), 150);
}

TEST_F(TestHarnessTest, AButtonIsAsWideAsItsLabelAndAFifth) {
    SimpleButton button(command("Simulate Back Button"));
    auto face = std::dynamic_pointer_cast<platform::classic::TextBox>(button.getChildAt(2));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->text(), "Simulate Back Button");
    // The label starts a tenth of its width in, and the same is left on the right. A label 100
    // wide gives a face of 10 + 100 + 10 = 120, with 2.5 of tolerance.
    EXPECT_NEAR(button.getChildAt(0)->width(), 1.2 * face->width(), 2.5);  // and its outline
    EXPECT_DOUBLE_EQ(face->x(), 0.1 * face->width());
    EXPECT_DOUBLE_EQ(button.getChildAt(1)->x(), face->x() - 2);
    EXPECT_DOUBLE_EQ(button.getChildAt(1)->y(), face->y() + 2);
    button.dispatchEventWith(platform::classic::mouse_events::CLICK, true);
    // After dispose a click no longer reaches the command, so the list below holds the label once
    // although two clicks were sent.
    button.dispose();
    button.dispatchEventWith(platform::classic::mouse_events::CLICK, true);
    EXPECT_EQ(ran, (std::vector<std::string>{"Simulate Back Button"}));
}

}  // namespace
}  // namespace qmgamewrapper::console
