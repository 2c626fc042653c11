/*
 * Plays the quit question and the coin panel as a player would, with taps and the back key, and
 * checks how each one leaves. Both panels call back only after their closing animation has ended,
 * so the cases look once while a panel is leaving and again after it has gone. They are opened
 * either from the main menu or directly on the root, and find() covers both places. One case
 * counts live objects, textures and scheduled work before and after to show that closed panels
 * release everything.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/overlays/CoinsStatus.h"
#include "game/hidden_objects/overlays/QuitConfirmationOverlay.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/screens/OverlayScreen.h"
#include "game/hidden_objects/ui/coins/CoinCounter.h"
#include "platform/gpu/texture/TextureSource.h"
#include "platform/runtime/Application.h"
#include "platform/tween/TweenClock.h"
#include "ui/UiFixture.h"

namespace hidden_objects::overlays {
namespace {

using testing_support::UiFixture;

struct PanelsTest : UiFixture {
    void back() {
        platform::runtime::Application::instance().keyDown(platform::runtime::keys::BACK);
    }
    // Looks through the root's own children first, then those of the current screen, and no
    // deeper. Returns the first match or null; the pointer does not own the panel and is good only
    // while the panel lives.
    template <class T>
    T* find() const {
        for (const auto& child : root()->children())
            if (auto* t = dynamic_cast<T*>(child.get()))
                return t;
        if (auto* screen =
                dynamic_cast<platform::gpu::DisplayObjectContainer*>(root()->currentScreen.get()))
            for (const auto& child : screen->children())
                if (auto* t = dynamic_cast<T*>(child.get()))
                    return t;
        return nullptr;
    }
    /// Presses the named button of the shown panel's content.
    void press(Overlay& panel, const std::string& name) {
        auto* button = panel.content()->getChildByName(name);
        // A failed assertion leaves this helper only; the case that called it goes on.
        ASSERT_NE(button, nullptr) << name;
        tap(*button);
    }
    /// Opens the quit question from the main menu and waits until it has come in.
    QuitConfirmationOverlay& askToQuit() {
        // Relies on the main menu being up with no overlay holding the back key, since it is the
        // menu that answers the key by asking.
        back();
        loop.runFor(1000);
        auto* quit = find<QuitConfirmationOverlay>();
        EXPECT_NE(quit, nullptr);
        return *quit;
    }
    int quits = 0;
};

TEST_F(PanelsTest, TheQuitQuestionIgnoresTheBackKeyAndCancelKeepsTheGame) {
    auto& quit = askToQuit();
    back();
    loop.runFor(1000);
    // Comparing addresses shows that the same panel is still there, not a second one opened in its
    // place.
    EXPECT_EQ(find<QuitConfirmationOverlay>(), &quit) << "the back key does nothing";
    press(quit, "Cancel");
    loop.runFor(1000);
    EXPECT_EQ(find<QuitConfirmationOverlay>(), nullptr);
    // The slot must be empty again, or the back key below would go to the panel that has left and
    // not to the menu.
    EXPECT_FALSE(root()->onBackButtonPressed);
    EXPECT_EQ(screen(), screens::MainMenu::CLASS_NAME);
    back();
    EXPECT_NE(find<QuitConfirmationOverlay>(), nullptr) << "the back key asks again";
}

TEST_F(PanelsTest, TheLastPressOfTheQuitQuestionDecides) {
    auto quit = std::make_shared<QuitConfirmationOverlay>([this] { ++quits; });
    root()->addChild(quit);
    loop.runFor(1000);
    press(*quit, "Quit");
    // Five frames in, the panel is already leaving but still takes presses, so Cancel can overrule
    // Quit.
    loop.runFrames(5);
    press(*quit, "Cancel");
    loop.runFor(1000);
    EXPECT_EQ(quit->parent(), nullptr);
    EXPECT_EQ(quits, 0);
}

TEST_F(PanelsTest, QuittingRunsOnlyOnceThePanelHasGone) {
    // Captured by reference in the callback, so it can be filled in after the panel is made.
    std::weak_ptr<QuitConfirmationOverlay> weak;
    bool goneFirst = false;
    auto quit = std::make_shared<QuitConfirmationOverlay>([&] {
        ++quits;
        goneFirst = weak.lock() == nullptr || weak.lock()->parent() == nullptr;
    });
    weak = quit;
    root()->addChild(quit);
    // Drops the case's own reference. From here the display tree keeps the panel alive, which lets
    // the last check prove that it was destroyed.
    quit.reset();
    loop.runFor(1000);
    // The pointer from lock() lives to the end of the statement and holds the panel for the whole
    // press.
    press(*weak.lock(), "Cancel");
    loop.runFrames(3);
    press(*weak.lock(), "Quit");
    loop.runFrames(20);
    EXPECT_EQ(quits, 0) << "still leaving";
    loop.runFor(1000);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(goneFirst);
    EXPECT_TRUE(weak.expired());
}

TEST_F(PanelsTest, TheCoinPanelOpensFromTheMenusCoinButtonWithTheSavedBalance) {
    Root::setNumTokens(42);
    auto& menu = current<screens::MainMenu>();
    auto* coinsBtn = menu.getChildByName("coinsBtn");
    ASSERT_NE(coinsBtn, nullptr);
    auto& storage = LocalStorage::getInstance(Root::GAME_ID);
    // Cleared first, so that the check below can only be met by opening the panel.
    storage.coinsHintSeen = false;
    tap(*coinsBtn);
    auto* panel = find<CoinsStatus>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(storage.coinsHintSeen);
    auto* block = dynamic_cast<platform::gpu::DisplayObjectContainer*>(
        panel->content()->getChildByName("coinStatus"));
    ASSERT_NE(block, nullptr);
    auto* counter = dynamic_cast<ui::coins::CoinCounter*>(block->getChildByName("cc"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->amount(), 42);
    // Changes the balance behind the open panel to show that the counter does not follow it.
    Root::setNumTokens(50);
    EXPECT_EQ(counter->amount(), 42) << "it shows the balance it opened with";
}

TEST_F(PanelsTest, TheBackKeyFadesTheCoinPanelOutWithoutTheReversedEntrance) {
    int closed = 0;
    auto panel = std::make_shared<CoinsStatus>(false, [&] { ++closed; });
    root()->addChild(panel);
    loop.runFor(1000);
    // After a second the entrance has ended. Its time must stay at that value while the panel
    // fades, which tells this way of closing from the close button's.
    const double end = panel->entrance()->time();
    back();
    // At 300 ms the panel is partly faded and has not called back yet; the next 500 ms finish the
    // fade.
    loop.runFor(300);
    EXPECT_EQ(panel->entrance()->time(), end) << "not played backwards";
    EXPECT_LT(panel->alpha(), 1);
    EXPECT_EQ(closed, 0);
    loop.runFor(500);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(PanelsTest, TheCoinPanelsCloseButtonPlaysTheEntranceBackThenFades) {
    int closed = 0;
    auto panel = std::make_shared<CoinsStatus>(false, [&] { ++closed; });
    root()->addChild(panel);
    loop.runFor(1000);
    tap(*panel->getChildByName("closeBtn"));
    loop.runFrames(10);
    EXPECT_LT(panel->entrance()->time(), panel->entrance()->duration());
    // Still opaque while the entrance runs backwards, so the fade comes second and does not
    // overlap it.
    EXPECT_EQ(panel->alpha(), 1);
    loop.runFor(2000);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(PanelsTest, AContentHeightCorrectedForTheTitlesLiftMatchesOneWithoutIt) {
    auto quit = std::make_shared<QuitConfirmationOverlay>(nullptr);
    root()->addChild(quit);
    loop.runFor(1500);
    // The height the panel reports and the measured height of its content may differ by one pixel
    // at most.
    EXPECT_NEAR(quit->contentHeight(), quit->content()->height(), 1);
    quit->removeFromParent(true);
}

TEST_F(PanelsTest, ClosedPanelsLeaveNothingBehind) {
    // The daily-reward button's shimmer is an endless cycle whose pending step depends on
    // where in the cycle it is; with the reward taken the menu has none, so the counts compare
    // once the menu's entrance has played.
    root()->storage->recordLoterryAvailableDate();
    // Reloads the menu so that it is built with the reward already taken.
    root()->loadPageByID("mainMenu");
    loop.runFor(3000);
    const int objects = platform::gpu::DisplayObject::liveCount();
    const int textures = platform::gpu::TextureSource::liveCount();
    // Both animation clocks and the loop's pending calls are counted too, as a forgotten tween or
    // timer would not show among the objects.
    const size_t clockEntries = clock().size();
    const size_t tweens = platform::tween::TweenClock::shared().size();
    const size_t calls = loop.pendingCalls();
    auto& menu = current<screens::MainMenu>();
    tap(*menu.getChildByName("coinsBtn"));
    loop.runFor(1000);
    tap(*find<CoinsStatus>()->getChildByName("closeBtn"));
    // The coin panel must be gone before the quit question is asked, so that the back key reaches
    // the menu.
    loop.runFor(2000);
    auto& quit = askToQuit();
    press(quit, "Cancel");
    loop.runFor(1500);
    EXPECT_EQ(find<CoinsStatus>(), nullptr);
    EXPECT_EQ(find<QuitConfirmationOverlay>(), nullptr);
    EXPECT_EQ(platform::gpu::DisplayObject::liveCount(), objects);
    EXPECT_EQ(platform::gpu::TextureSource::liveCount(), textures);
    EXPECT_EQ(clock().size(), clockEntries);
    EXPECT_EQ(platform::tween::TweenClock::shared().size(), tweens);
    EXPECT_EQ(loop.pendingCalls(), calls);
}

TEST_F(PanelsTest, ThePreviewPageShowsTheQuitQuestionAndTheCoinPanel) {
    root()->loadPageByID("quit");
    EXPECT_NE(find<QuitConfirmationOverlay>(), nullptr);
    root()->loadPageByID("coinsInfo");
    EXPECT_NE(find<CoinsStatus>(), nullptr);
    // Loading the next page also has to take the previous panel away.
    EXPECT_EQ(find<QuitConfirmationOverlay>(), nullptr);
}

}  // namespace
}  // namespace hidden_objects::overlays
