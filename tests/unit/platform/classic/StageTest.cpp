/*
 * Drives a Stage the way a window would, with mouse, typing and size calls, and checks which node
 * hears what, how design coordinates map to the window and when a redraw is due. The fixture puts
 * two overlapping boxes on the stage and logs an event only at its target, so one click does not
 * appear again for each ancestor. The shapes supply the hit area, while the group around them is
 * the event's target. Mouse positions are in window coordinates, which equal stage coordinates
 * until a test changes the size or scale mode.
 */
#include "platform/classic/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ClassicFixture.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/TextBox.h"

using namespace platform::classic;
namespace me = platform::classic::mouse_events;

namespace {

// The rectangle is drawn from the shape's own origin and then moved, so x and y are the node's
// position and not part of its drawing.
std::shared_ptr<ShapeNode> box(double x, double y, double w, double h, uint32_t rgb = 0xFF0000) {
    auto s = std::make_shared<ShapeNode>();
    s->drawing().beginFill(rgb);
    s->drawing().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    return s;
}

// Stage 200 x 100:
//   back  (group "back")  : shape 0..100 x 0..100
//   front (group "front") : shape 50..150 x 0..100, on top of back where they overlap
class StageTest : public classic_test::ClassicTest {
protected:
    void SetUp() override {
        stage = Stage::create(200, 100);
        back = std::make_shared<Group>();
        back->setName("back");
        back->addChild(box(0, 0, 100, 100));
        front = std::make_shared<Group>();
        front->setName("front");
        front->addChild(box(50, 0, 100, 100, 0x0000FF));
        stage->addChild(back);
        stage->addChild(front);
        // The cast gives all three list entries the same type. Listeners capture the raw pointer,
        // since a group holding a shared pointer to itself through its own listener would never be
        // freed.
        for (auto* g : {back.get(), front.get(), static_cast<Group*>(stage.get())})
            for (const char* type :
                 {me::CLICK, me::MOUSE_DOWN, me::MOUSE_UP, me::MOUSE_OVER, me::MOUSE_OUT})
                g->addEventListener(type, [this, g, type](platform::events::Event& e) {
                    // Bubbling calls the ancestors' listeners as well; this keeps only the call at
                    // the target. The stage has no name, so its entries end at the colon.
                    if (e.currentTarget() == e.target())
                        log.push_back(std::string(type) + ":" + g->name());
                });
    }
    // No mouseMove comes first, yet a press on a new object still sends mouseOver before
    // mouseDown.
    void click(double x, double y) {
        stage->mouseDown(x, y);
        stage->mouseUp(x, y);
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<Group> back, front;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(StageTest, TopmostObjectGetsTheClickAndItBubbles) {
    int stageClicks = 0;
    stage->addEventListener(me::CLICK, [&](platform::events::Event& e) {
        ++stageClicks;
        EXPECT_EQ(e.target(), front.get());
        // The position is relative to the target group, which sits at 0. Relative to the shape,
        // which sits at 50, it would be 25.
        EXPECT_EQ(e.data()["localX"].asNumber(), 75);
    });
    click(75, 50);
    EXPECT_EQ(stageClicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOver:front", "mouseDown:front", "mouseUp:front",
                                             "click:front"}));
}

TEST_F(StageTest, MouseSwitchesRouteHits) {
    struct Case {
        const char* name;
        bool frontEnabled, frontChildren;
        const char* expected;  // target of a click at (75, 50)
    };
    // The front group's only child is a shape, which is no target itself. With the group disabled
    // nothing in front can take the hit and it falls to back; with only its children disabled, the
    // group still claims it.
    for (Case c : {Case{"enabled", true, true, "front"},
                   {"front takes no mouse: falls through", false, true, "back"},
                   {"children off: the group is the target", true, false, "front"},
                   {"both off", false, false, "back"}}) {
        front->setMouseEnabled(c.frontEnabled);
        front->setMouseChildren(c.frontChildren);
        platform::events::EventDispatcher* target = nullptr;
        auto h = stage->addEventListener(me::CLICK,
                                         [&](platform::events::Event& e) { target = e.target(); });
        click(75, 50);
        // The listener refers to target, which ends with this turn of the loop, so it must go
        // before the next click.
        h.remove();
        ASSERT_NE(target, nullptr) << c.name;
        EXPECT_EQ(dynamic_cast<Node*>(target)->name(), c.expected) << c.name;
    }
}

TEST_F(StageTest, InvisibleObjectsAndEmptyPlacesGoToWhatIsBelow) {
    front->setVisible(false);
    click(75, 50);
    EXPECT_EQ(log.back(), "click:back");
    click(180, 50);  // nothing drawn there: the stage itself
    EXPECT_EQ(log.back(), "click:");
}

TEST_F(StageTest, OverAndOutFollowTheMouse) {
    stage->mouseMove(20, 50);
    stage->mouseMove(30, 50);  // same object: no new events
    // From x 30 to 120 the mouse leaves back and enters front; the out event comes before the over
    // event.
    stage->mouseMove(120, 50);
    stage->mouseMove(190, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOver:back", "mouseOut:back", "mouseOver:front",
                                             "mouseOut:front", "mouseOver:"}));
}

TEST_F(StageTest, PressAndReleaseOnDifferentObjectsIsNoClick) {
    stage->mouseDown(20, 50);
    stage->mouseUp(120, 50);
    // rfind with position 0 matches only at the start of the entry, so this is a starts-with test.
    for (const auto& l : log)
        EXPECT_EQ(l.rfind("click", 0), std::string::npos) << l;
}

TEST_F(StageTest, ListenerRemovingTheTargetEndsQuietly) {
    // The press removes front, so the release at the same point lands on back. The two objects
    // differ and no click follows. The fixture's own pointer keeps front alive for the checks.
    front->addEventListener(me::MOUSE_DOWN,
                            [&](platform::events::Event&) { stage->removeChild(front.get()); });
    click(75, 50);
    EXPECT_EQ(front->parent(), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "click:front"), 0);
}

TEST_F(StageTest, HandCursorOverButtonModeObjects) {
    front->setButtonMode(true);
    stage->mouseMove(120, 50);
    EXPECT_TRUE(stage->handCursor());
    stage->mouseMove(20, 50);
    EXPECT_FALSE(stage->handCursor());
}

TEST_F(StageTest, ScaleModesMapTheDesignAreaOntoTheWindow) {
    stage->setDesignSize(200, 100);
    stage->setWindowSize(400, 400);
    struct Case {
        ScaleMode mode;
        Point designCorner;  // where design (200, 100) lands in the window
        int stageWidth;
    };
    // The ratios are 400 / 200 = 2 across and 400 / 100 = 4 down. ExactFit uses each on its own
    // axis, NoBorder takes 4 for both and ShowAll takes 2 for both. NoScale keeps 1 and reports
    // the window's width as the stage width, where the others report the design width.
    for (Case c : {Case{ScaleMode::NoScale, {200, 100}, 400},
                   {ScaleMode::ExactFit, {400, 400}, 200},
                   {ScaleMode::NoBorder, {800, 400}, 200},
                   {ScaleMode::ShowAll, {400, 200}, 200}}) {
        stage->setScaleMode(c.mode);
        Point p = stage->contentMatrix().apply(Point{200, 100});
        EXPECT_DOUBLE_EQ(p.x, c.designCorner.x) << Stage::nameOf(c.mode);
        EXPECT_DOUBLE_EQ(p.y, c.designCorner.y) << Stage::nameOf(c.mode);
        EXPECT_EQ(stage->stageWidth(), c.stageWidth);
        EXPECT_EQ(Stage::scaleModeFromName(Stage::nameOf(c.mode)), c.mode);
    }
    // An unknown name gives an empty result, not a default mode.
    EXPECT_FALSE(Stage::scaleModeFromName("sideways"));
    EXPECT_EQ(Stage::qualityFromName("best"), Quality::Best);
    EXPECT_FALSE(Stage::qualityFromName("ultra"));
}

TEST_F(StageTest, ExactFitStretchesPixelsAndMouse) {
    // No design size is set here; the 200 x 100 given at creation serves as the design area, so
    // both axes double.
    stage->setWindowSize(400, 200);
    stage->setScaleMode(ScaleMode::ExactFit);
    const auto& frame = stage->render();
    ASSERT_EQ(frame.width, 400);
    EXPECT_EQ(frame.getPixel32(20, 100), 0xFFFF0000u);   // back, doubled
    EXPECT_EQ(frame.getPixel32(250, 100), 0xFF0000FFu);  // front, doubled
    click(150, 100);                                     // window (150, 100) is stage (75, 50)
    EXPECT_EQ(log.back(), "click:front");
}

TEST_F(StageTest, RendersOnlyWhenChanged) {
    // A new stage starts out changed, so its first frame is always drawn.
    EXPECT_TRUE(stage->changed());
    stage->render();
    EXPECT_FALSE(stage->changed());
    // The same buffer address after another render shows that the frame is reused while nothing
    // has changed.
    const auto* first = stage->render().pixels.data();
    EXPECT_EQ(stage->render().pixels.data(), first);
    // A change in a child has to reach the stage; without that the old frame would stay on show.
    front->setX(10);
    EXPECT_TRUE(stage->changed());
    stage->render();
    EXPECT_FALSE(stage->changed());
    auto removed = stage->removeChild(front.get());
    EXPECT_TRUE(stage->changed());
    stage->render();
    removed->setX(20);  // off the stage: no redraw needed
    EXPECT_FALSE(stage->changed());
}

TEST_F(StageTest, InputFieldsTakeFocusAndTyping) {
    auto field = std::make_shared<TextBox>();
    field->setInput(true);
    field->setSize(50, 20);
    // Placed just right of the front box, which ends at 150, so the click at 160 can only hit the
    // field.
    field->setPosition(150, 0);
    stage->addChild(field);
    std::vector<std::string> events;
    for (const char* t : {"focusIn", "focusOut", "change"})
        field->addEventListener(t, [&events, t](platform::events::Event&) { events.push_back(t); });
    click(160, 10);
    stage->typeText("hi");
    // Clicking elsewhere takes the focus away, so the text typed next has no receiver and sends no
    // change.
    click(20, 50);
    stage->typeText("lost");
    EXPECT_EQ(field->text(), "hi");
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "change", "focusOut"}));
}

TEST_F(StageTest, ChildrenByIndexAndName) {
    EXPECT_EQ(stage->getChildByName("front"), front);
    EXPECT_EQ(stage->getChildAt(0), back);
    // An index past the end gives null, and so does removeChildAt below.
    EXPECT_EQ(stage->getChildAt(5), nullptr);
    stage->setChildIndex(front.get(), 0);
    EXPECT_EQ(stage->getChildIndex(front.get()), 0);
    // Refused without touching the tree: the stage already contains front, and parents own their
    // children through shared pointers, so a loop would never be freed.
    front->addChild(stage);  // a cycle is refused
    EXPECT_EQ(stage->parent(), nullptr);
    EXPECT_EQ(stage->removeChildAt(9), nullptr);
    back->addChild(front);  // moves, not copies
    EXPECT_EQ(stage->numChildren(), 1);
    EXPECT_EQ(front->parent(), back.get());
}

// A dying group must clear its children's parent pointer, because setX reports changes upwards and
// would otherwise follow a dangling one. A node without a parent is its own root.
TEST(Group, ChildOutlivingItsContainerHasNoParent) {
    auto child = box(0, 0, 10, 10);
    {
        auto group = std::make_shared<Group>();
        group->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
    child->setX(5);  // reaches no freed container
    EXPECT_EQ(child->root(), child.get());
}
