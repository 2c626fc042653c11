/*
 * Tests how recognisers get their touches: through one manager per stage, which hands a touch to
 * the recognisers whose objects lie on its path. Most tests press, change something in the middle,
 * such as removing the object or dropping the recogniser, and then release to see that no stale
 * report comes out. Others make such changes from inside a handler, while the touch is still being
 * handed out. The last ones check ownership with weak pointers: recognisers keep the manager
 * alive, and nothing here keeps the stage alive but its owner.
 */
#include "platform/gesture/GestureManager.h"

#include "GestureFixture.h"
#include "platform/gesture/TapRecogniser.h"
#include "platform/gesture/TransformRecogniser.h"

namespace platform::gesture {
namespace {

using Strings = std::vector<std::string>;

class GestureManagerTest : public GestureFixture {
protected:
    void tapAt(double x, double y) {
        press(0, x, y);
        release(0, x, y);
    }
    // Asking is possible with no recogniser left: forStage() then makes a manager that lives just
    // for this expression and has size 0.
    size_t fed() { return GestureManager::forStage(*stage)->size(); }
};

TEST_F(GestureManagerTest, EveryRecogniserOnThePathGetsTheTouch) {
    auto onButton = TapRecogniser::create(button);
    auto onPanel = TapRecogniser::create(panel);
    auto onStage = TapRecogniser::create(stage);
    auto onSibling = TapRecogniser::create(sibling);
    Strings heard;
    onButton->on(GestureEvent::RECOGNIZED, [&](auto&) { heard.push_back("button"); });
    onPanel->on(GestureEvent::RECOGNIZED, [&](auto&) { heard.push_back("panel"); });
    onStage->on(GestureEvent::RECOGNIZED, [&](auto&) { heard.push_back("stage"); });
    onSibling->on(GestureEvent::RECOGNIZED, [&](auto&) { heard.push_back("sibling"); });

    // The point lies in the button, which covers 20 to 60 both ways, so the path is button, panel,
    // stage. The sibling's recogniser hears nothing but is still registered, hence 4 below.
    tapAt(30, 30);
    EXPECT_EQ(heard, (Strings{"button", "panel", "stage"}));
    EXPECT_EQ(fed(), 4u);
}

TEST_F(GestureManagerTest, OneManagerPerStageAndAFreshOneForANewStage) {
    auto first = GestureManager::forStage(*stage);
    EXPECT_EQ(GestureManager::forStage(*stage), first);
    // Assigning the new stage releases the old one. The test's pointer keeps the old manager
    // object, but it is no longer connected, and the panel's new recogniser must register with a
    // manager for the new stage.
    stage = std::make_shared<gpu::Stage>(300, 300);
    stage->addChild(panel);
    EXPECT_FALSE(first->connected());
    auto tap = TapRecogniser::create(panel);
    record(*tap);
    tapAt(30, 30);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(fed(), 1u);
}

TEST_F(GestureManagerTest, ARecogniserMadeOffStageStartsWhenItsObjectArrives) {
    auto loose = std::make_shared<gpu::Quad>(50, 50);
    auto tap = TapRecogniser::create(loose);
    record(*tap);
    EXPECT_FALSE(tap->attached());
    // At x 230 with a width of 50 it covers 230 to 280, clear of the panel's 200 wide back, so the
    // tap at (240, 10) lands on it.
    loose->setX(230);
    stage->addChild(loose);
    EXPECT_TRUE(tap->attached());
    tapAt(240, 10);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(GestureManagerTest, LeavingTheStageDetachesAndComingBackAttaches) {
    auto tap = TapRecogniser::create(button);
    record(*tap);
    press(0, 30, 30);
    // The object leaves between press and release, so the started tap must be dropped and not
    // completed by the release that follows.
    panel->removeChild(button.get());
    release(0, 30, 30);
    EXPECT_FALSE(tap->attached());
    EXPECT_EQ(fed(), 0u);
    EXPECT_TRUE(reports.empty());

    // The same recogniser starts again with its object; it need not be created anew.
    panel->addChild(button);
    tapAt(30, 30);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(GestureManagerTest, ARecogniserWhoseObjectWasDestroyedNeverCallsBack) {
    auto tap = TapRecogniser::create(button);
    record(*tap);
    press(0, 30, 30);
    panel->removeChild(button.get());
    // This was the last owner. The recogniser does not keep its object alive, so target() turns
    // null, and the later tap falls on what lies below.
    button.reset();
    release(0, 30, 30);
    tapAt(30, 30);

    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(tap->target(), nullptr);
    EXPECT_FALSE(tap->attached());
}

TEST_F(GestureManagerTest, AnObjectDisposedOnTheStageStopsItsRecognisers) {
    auto tap = TapRecogniser::create(button);
    record(*tap);
    button->dispose();
    tapAt(30, 30);
    EXPECT_TRUE(reports.empty());
}

TEST_F(GestureManagerTest, DisposingARecogniserRemovesItsListeners) {
    auto tap = TapRecogniser::create(button);
    record(*tap);
    press(0, 30, 30);
    // Disposing halfway through a touch must undo three things: the recogniser's own listeners,
    // those it put on the button, and its entry in the manager.
    tap->dispose();
    release(0, 30, 30);
    tapAt(30, 30);

    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(tap->hasEventListener(GestureEvent::RECOGNIZED));
    EXPECT_FALSE(button->hasEventListener(gpu::DisplayObject::REMOVED_FROM_STAGE));
    EXPECT_EQ(fed(), 0u);
}

TEST_F(GestureManagerTest, ADroppedRecogniserIsForgotten) {
    auto tap = TapRecogniser::create(button);
    press(0, 30, 30);
    // Dropping the last pointer has to clean up as dispose() does, or the button would keep a
    // listener for an object that is gone.
    tap.reset();
    release(0, 30, 30);
    EXPECT_EQ(fed(), 0u);
    EXPECT_FALSE(button->hasEventListener(gpu::DisplayObject::ADDED_TO_STAGE));
}

TEST_F(GestureManagerTest, AHandlerMayDisposeItsOwnRecogniserOrAnother) {
    auto transform = TransformRecogniser::create(panel);
    auto tap = TapRecogniser::create(panel);
    record(*transform);
    record(*tap);
    // BEGAN is sent on the first move, not on the press. The handler then disposes both
    // recognisers while that move is being handled, so neither CHANGED, ENDED nor RECOGNIZED may
    // follow.
    transform->on(GestureEvent::BEGAN, [&](auto&) {
        transform->dispose();
        tap->dispose();
    });
    press(0, 30, 30);
    move(0, 31, 30);
    release(0, 31, 30);
    EXPECT_EQ(types(), (Strings{GestureEvent::BEGAN}));
}

TEST_F(GestureManagerTest, AHandlerMayRemoveTheObject) {
    auto tap = TapRecogniser::create(button);
    auto outer = TapRecogniser::create(panel);
    record(*outer);
    // The inner recogniser's object goes away while the release is still being handed out; the
    // panel's recogniser must still get its turn and report the tap.
    tap->on(GestureEvent::RECOGNIZED, [&](auto&) { panel->removeChild(button.get(), true); });
    tapAt(30, 30);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(tap->attached());
}

TEST_F(GestureManagerTest, ARecogniserAddedByAHandlerStartsWithTheNextTouch) {
    auto first = TapRecogniser::create(panel);
    std::shared_ptr<TapRecogniser> second;
    first->on(GestureEvent::RECOGNIZED, [&](auto&) {
        if (!second) {
            // Created during the first tap's release, the new recogniser has not seen that touch's
            // press, so the release must not count for it. The second tap is its first full touch.
            second = TapRecogniser::create(panel);
            record(*second);
        }
    });
    tapAt(30, 30);
    EXPECT_TRUE(reports.empty());
    tapAt(30, 30);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(GestureManagerTest, ATouchWhoseEndNeverReachedTheStageIsCancelled) {
    // The press lands on button, which leaves the stage; its end goes to the button alone.
    auto transform = TransformRecogniser::create(panel);
    record(*transform);
    press(1, 30, 30);
    move(1, 40, 30);
    panel->removeChild(button.get());
    release(1, 40, 30);
    EXPECT_EQ(types(), (Strings{GestureEvent::BEGAN, GestureEvent::CHANGED}));

    // The new press shows that touch 1 is over, so its gesture is closed with ENDED before another
    // begins. The offset of 10 is finger 2's own move from 100 to 110; the old finger adds
    // nothing.
    press(2, 100, 100);
    move(2, 110, 100);
    EXPECT_EQ(types(), (Strings{GestureEvent::BEGAN, GestureEvent::CHANGED, GestureEvent::ENDED,
                                GestureEvent::BEGAN, GestureEvent::CHANGED}));
    EXPECT_DOUBLE_EQ(reports.back().offsetX, 10);
}

}  // namespace
}  // namespace platform::gesture

namespace platform::gesture {
namespace {

TEST_F(GestureManagerTest, TheRegistryHoldsStagesAndRecognisersWeakly) {
    // The weak pointer takes nothing over from the returned shared one, so the manager dies at the
    // end of this statement.
    std::weak_ptr<GestureManager> unused = GestureManager::forStage(*stage);
    EXPECT_TRUE(unused.expired()) << "no recogniser holds it";

    auto tap = TapRecogniser::create(button);
    std::weak_ptr<GestureManager> manager = GestureManager::forStage(*stage);
    EXPECT_FALSE(manager.expired());
    std::weak_ptr<TapRecogniser> watchTap = tap;
    tap.reset();
    EXPECT_TRUE(watchTap.expired());
    EXPECT_TRUE(manager.expired()) << "it went with its last recogniser";

    tap = TapRecogniser::create(button);
    std::weak_ptr<gpu::Stage> watchStage = stage;
    // The fixture still owns the panel and the button, so what goes is the stage alone, and the
    // recogniser must notice that it is detached.
    stage.reset();
    EXPECT_TRUE(watchStage.expired()) << "neither the registry nor a recogniser keeps it";
    EXPECT_FALSE(tap->attached());
}

TEST_F(GestureManagerTest, ARecogniserLetGoOfInItsHandlerTakesItsManagerAlong) {
    auto tap = TapRecogniser::create(button);
    // The handler destroys the recogniser that is calling it, and the manager delivering the touch
    // loses its last recogniser at the same moment. Both must get through the rest of the
    // delivery.
    tap->on(GestureEvent::RECOGNIZED, [&](auto&) { tap.reset(); });
    tapAt(30, 30);
    EXPECT_EQ(tap, nullptr);
    tapAt(30, 30);  // nothing left to hear it
}

}  // namespace
}  // namespace platform::gesture
