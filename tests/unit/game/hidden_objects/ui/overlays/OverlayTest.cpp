/*
 * Drives the shared overlay base through a small test panel: who receives the back key, how the
 * entrance plays and reverses, how the content tilts, and how the host's advert box is asked away.
 * Overlays share one back key slot on the root, so the order in which panels are made, shown and
 * removed decides the outcome. The advert bridge and the accelerometer are static, and the cases
 * that change them set them up and put them back themselves. Animation is checked in frames, tilt
 * readings after a stretch of loop time.
 */
#include <gtest/gtest.h>

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/overlays/BackKeySlot.h"
#include "game/hidden_objects/overlays/Overlay.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "platform/sensors/Accelerometer.h"
#include "ui/UiFixture.h"

namespace hidden_objects::overlays {
namespace {

using testing_support::UiFixture;

/// A panel of n menu buttons that counts its back keys and reversed ends.
class Panel : public Overlay {
public:
    // The button count is stored before setup() and animateIn(), because createContent() reads it.
    // Being called from this constructor's body, they already reach the overrides of Panel.
    explicit Panel(int buttons, bool tilt = false) {
        buttons_ = buttons;
        use3D = tilt;
        setup(200, true);
        animateIn();
    }
    // Only counts, so the panel stays open after a back key until the case removes it.
    void close() override { ++closes; }
    void leave() { playTransitionOut(); }
    // Opens the base's advert request to the cases, with the flag set first that marks the game as
    // running inside the host.
    void remove250AdInHost() {
        gameInsideQMWrapper = true;
        remove250Ad();
    }
    int closes = 0;
    int reversedEnds = 0;

protected:
    void createContent() override {
        for (int i = 0; i < buttons_; ++i) {
            auto b = std::make_shared<ui::buttons::MenuButton>(200, 40, "b", 20, nullptr);
            b->setY(i * 50);
            contentLevel->addChild(b);
        }
    }
    void onReverseAnimComplete() override {
        Overlay::onReverseAnimComplete();
        ++reversedEnds;
    }

private:
    int buttons_ = 0;
};

struct OverlayTest : UiFixture {
    std::shared_ptr<Panel> open(int buttons = 2, bool tilt = false) {
        auto p = std::make_shared<Panel>(buttons, tilt);
        root()->addChild(p);
        return p;
    }
    // Sends the key in at the application, so the cases cover its whole way to the overlay and not
    // just close().
    void back() {
        platform::runtime::Application::instance().keyDown(platform::runtime::keys::BACK);
    }
};

TEST_F(OverlayTest, TheBackKeyGoesToTheNewestOverlayAndBackDownWhenItCloses) {
    auto lower = open();
    auto upper = open();
    back();
    EXPECT_EQ(upper->closes, 1);
    EXPECT_EQ(lower->closes, 0);
    upper->removeFromParent(true);
    back();
    EXPECT_EQ(lower->closes, 1) << "the slot went back to the overlay still open below";
    lower->removeFromParent(true);
    // An empty slot means that no overlay is left to take the key.
    EXPECT_FALSE(root()->onBackButtonPressed);
}

TEST_F(OverlayTest, ALowerOverlayRemovedFirstLeavesTheSlotToTheUpperOneThenEmptiesIt) {
    auto lower = open();
    auto upper = open();
    lower->removeFromParent(true);
    back();
    EXPECT_EQ(upper->closes, 1);
    upper->removeFromParent(true);
    EXPECT_FALSE(root()->onBackButtonPressed) << "the overlay below is gone, not restored";
}

TEST_F(OverlayTest, AnOverlayOffTheStageIsNotGivenTheSlotBack) {
    // Made before the upper panel, so it is the one that could be handed the slot when the upper
    // panel leaves. It has no place on the stage and must be passed over.
    auto lower = std::make_shared<Panel>(1);  // made, never shown
    auto upper = open();
    upper->removeFromParent(true);
    EXPECT_FALSE(root()->onBackButtonPressed);
    lower.reset();
}

TEST_F(OverlayTest, AnOverlayDroppedUnshownGivesTheSlotBack) {
    auto lower = open();
    // The temporary is destroyed at once and never had a parent, so its destruction alone has to
    // give the slot back.
    std::make_shared<Panel>(1).reset();
    back();
    EXPECT_EQ(lower->closes, 1);
    lower->removeFromParent(true);
}

TEST_F(OverlayTest, AnOverlayWithTheEmptyCloseSwallowsTheKey) {
    // Keeps the base's close(), unlike Panel, so the key is taken but neither the overlay nor the
    // screen behind it changes.
    struct Quiet : Overlay {
        Quiet() { setup(100, true); }
    };
    auto quiet = std::make_shared<Quiet>();
    root()->addChild(quiet);
    const auto screen = root()->currentScreen;
    back();
    EXPECT_EQ(quiet->parent(), root());
    EXPECT_EQ(root()->currentScreen, screen);
    quiet->removeFromParent(true);
    EXPECT_FALSE(root()->onBackButtonPressed);
}

TEST_F(OverlayTest, TheEntranceLastsItsStaggeredLengthAndReversesFromMidway) {
    // The lengths are 28, 38.8 and 49.6 frames, as each further button starts 5.4 frames later.
    // All exceed the 20 frames played below, so the reversal always begins midway.
    for (int n : {1, 3, 5}) {
        auto p = open(n);
        // n buttons; the backdrop has no close button here.
        const double length = (n - 1) * 5.4 + 28;
        EXPECT_NEAR(p->entrance()->duration(), length, 1e-9) << n;
        loop.runFrames(20);
        const double at = p->entrance()->time();
        EXPECT_NEAR(at, 20, 1) << "frame-counted";
        p->leave();
        // With 20 frames played, 19 frames back leave the entrance just short of its start, and
        // the two that follow carry it past.
        loop.runFrames(int(at) - 1);
        EXPECT_EQ(p->reversedEnds, 0);
        loop.runFrames(2);
        EXPECT_EQ(p->reversedEnds, 1) << "back at the start after as many frames as it played";
        p->removeFromParent(true);
    }
}

TEST_F(OverlayTest, TheEntranceTurnsAndFadesItsButtonsInAndTheCloseButtonSlidesIn) {
    auto p = open(2);
    auto* first = p->content()->getChildAt(0);
    EXPECT_EQ(first->alpha(), 0);
    EXPECT_NEAR(dynamic_cast<platform::gpu::Container3D*>(first)->rotationX(), 1.5, 1e-9);
    // Two buttons need 5.4 + 28 = 33.4 frames, so after 40 both have arrived.
    loop.runFrames(40);
    EXPECT_EQ(first->alpha(), 1);
    EXPECT_EQ(dynamic_cast<platform::gpu::Container3D*>(first)->rotationX(), 0);
    auto close = p->addCloseButton(nullptr);
    EXPECT_EQ(close->name(), "closeBtn");
    EXPECT_EQ(p->getChildIndex(close.get()), p->numChildren() - 1) << "above both layers";
}

TEST_F(OverlayTest, HoverTiltsTheContentTowardsThePointerWithinItsLimits) {
    // With these flags the pointer drives the tilt; the accelerometer case below uses them the
    // other way round.
    platform::sensors::Accelerometer::setDevice(false, true);
    auto p = open(2, true);
    loop.runFor(1000);  // faded in: a transparent overlay is not under the pointer
    stage().handleTouch(0, platform::gpu::TouchPhase::Hover, 0, 0);
    // The pointer's height sets tiltX and its horizontal place sets tiltY. The top left corner
    // reaches the limit of 0.2 on both, with opposite signs.
    EXPECT_NEAR(p->tiltX(), 0.2, 1e-9);
    EXPECT_NEAR(p->tiltY(), -0.2, 1e-9);
    const double before = p->content()->rotationY();
    loop.runFrames(1);
    const double turned = p->content()->rotationY();
    EXPECT_NEAR(turned - before, (-0.2 - before) / 11, 1e-9) << "1/11 of the gap a frame";
    // x 240 is the middle of the 480 wide stage, which gives tiltY a target of exactly zero.
    stage().handleTouch(0, platform::gpu::TouchPhase::Hover, 240, 100);
    EXPECT_EQ(p->tiltY(), 0);
    loop.runFrames(5);
    EXPECT_EQ(p->content()->rotationY(), turned) << "a zero target leaves the layer as it is";
    p->removeFromParent(true);
}

TEST_F(OverlayTest, TheAccelerometerTiltsFromItsFirstReadingAndIsClamped) {
    platform::sensors::Accelerometer::setDevice(true, false);
    auto p = open(2, true);
    // The first reading becomes the rest position, so it gives no tilt although its values are not
    // zero.
    platform::sensors::Accelerometer::inject({0.3, 0.4, 1, 0});
    loop.runFor(200);
    EXPECT_EQ(p->tiltX(), 0);
    EXPECT_EQ(p->tiltY(), 0);
    // Measured from rest, x rose by 0.1 and y fell by 0.05. The axes cross over and change sign:
    // tiltY is -0.1 and tiltX is 0.05.
    platform::sensors::Accelerometer::inject({0.4, 0.35, 1, 0});
    loop.runFor(200);
    EXPECT_NEAR(p->tiltX(), 0.05, 1e-9);
    EXPECT_NEAR(p->tiltY(), -0.1, 1e-9);
    // Here x is 0.8 below rest and y 0.5 above it, so both tilts are cut to the limit of 0.2.
    platform::sensors::Accelerometer::inject({-0.5, 0.9, 1, 0});
    loop.runFor(200);
    EXPECT_NEAR(p->tiltX(), -0.2, 1e-9);
    EXPECT_NEAR(p->tiltY(), 0.2, 1e-9);
    p->removeFromParent(true);
    // The device setting is static and would otherwise carry over into later cases.
    platform::sensors::Accelerometer::setDevice(false, true);
}

TEST_F(OverlayTest, RemovingAnOverlayCleansItsChildrenAndTiltAway) {
    platform::sensors::Accelerometer::setDevice(false, true);
    const int live = platform::gpu::DisplayObject::liveCount();
    auto p = open(3, true);
    // Three buttons need 38.8 frames, so the panel is removed while its entrance is still running.
    // Whatever that leaves alive would show in the count.
    loop.runFrames(10);
    p->removeFromParent(true);
    p.reset();
    loop.runFrames(2);
    EXPECT_EQ(platform::gpu::DisplayObject::liveCount(), live);
}

TEST_F(OverlayTest, TheAdvertBoxIsAskedAwayAtMostOnce) {
    platform::events::EventDispatcher bridgeStage;
    dazavirov::DAZaviROV::dispose();
    dazavirov::DAZaviROV::create(bridgeStage, "com.test");
    int removes = 0;
    dazavirov::DAZaviROV::containerReady(platform::value::Function([&](const auto& args) {
        // The comparison adds one for a removal request and nothing for other messages to the
        // host.
        removes += args.at(0).asText() == "qmRemoveAd";
        return platform::value::Value();
    }));
    dazavirov::DAZaviROV::gameReady();
    auto p = open();
    p->remove250AdInHost();
    p->remove250AdInHost();
    EXPECT_EQ(removes, 1);
    EXPECT_TRUE(p->adWasRemoved());
    p->removeFromParent(true);
    // The bridge was created on the local bridgeStage, so it is disposed before that goes out of
    // scope.
    dazavirov::DAZaviROV::dispose();
}

// Quitting from the pause menu unloads the game: the bridge is gone before the overlay
// leaves, and the host has taken its advert box away already.
TEST_F(OverlayTest, AnOverlayLeavingAfterTheBridgeWentSaysNothing) {
    platform::events::EventDispatcher bridgeStage;
    dazavirov::DAZaviROV::dispose();
    dazavirov::DAZaviROV::create(bridgeStage, "com.test");
    auto p = open();
    dazavirov::DAZaviROV::dispose();
    // Capturing starts once the bridge is gone, so only what the overlay logs while leaving is
    // looked at.
    platform::runtime::LogCapture log;
    p->remove250AdInHost();
    p->removeFromParent(true);
    EXPECT_FALSE(log.contains("advert box not removed"));
    EXPECT_TRUE(p->adWasRemoved());
}

TEST_F(OverlayTest, ACountUpWithoutABalanceCounterStillCallsBack) {
    auto p = open();
    int done = 0;
    p->showCoinsRewardAnimation(20, [&] { ++done; });
    // The loop is not run in between: without a counter to animate, the callback has to come
    // within the call itself.
    EXPECT_EQ(done, 1);
    p->removeFromParent(true);
}

}  // namespace
}  // namespace hidden_objects::overlays
