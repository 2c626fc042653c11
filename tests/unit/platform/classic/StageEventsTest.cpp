/*
 * Checks what a node tree is told when it joins or leaves a Stage, and how the stage passes on
 * resizes and frame ticks, places its content and orders its children. Groups made by the fixture
 * write their added and removed events into one shared log, so the order across several nodes can
 * be compared. The log keeps growing, so a test clears it between steps. Nodes off the stage
 * should stay silent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClassicFixture.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/Stage.h"
#include "platform/classic/StageEvents.h"

using namespace platform::classic;
namespace se = platform::classic::stage_events;

namespace {

class StageEventsTest : public classic_test::ClassicTest {
protected:
    std::shared_ptr<Group> named(const std::string& name) {
        auto g = std::make_shared<Group>();
        g->setName(name);
        // The lambda outlives the loop, so name and type are captured by value; a reference to
        // either would dangle by the time an event arrives.
        for (const char* type : {se::ADDED_TO_STAGE, se::REMOVED_FROM_STAGE})
            handles.push_back(g->addEventListener(type, [this, name, type](auto&) {
                log.push_back(std::string(type) + ":" + name);
            }));
        return g;
    }
    std::vector<std::string> log;
    std::vector<platform::events::ListenerHandle> handles;
};

TEST_F(StageEventsTest, ASubtreeHearsWhenItComesOntoAndLeavesTheStage) {
    auto stage = Stage::create(100, 100);
    auto panel = named("panel");
    auto button = named("button");
    panel->addChild(button);
    EXPECT_TRUE(log.empty());  // not on a stage yet

    stage->addChild(panel);
    // The parent hears before its child, both on arrival and on departure.
    EXPECT_EQ(log, (std::vector<std::string>{"addedToStage:panel", "addedToStage:button"}));
    log.clear();

    auto other = Stage::create(50, 50);
    // Adding to a new parent detaches from the old one first, and the whole subtree finishes
    // leaving before any node in it hears of the new stage.
    other->addChild(panel);  // moves from one stage to another
    EXPECT_EQ(log, (std::vector<std::string>{"removedFromStage:panel", "removedFromStage:button",
                                             "addedToStage:panel", "addedToStage:button"}));
    log.clear();
    other->removeChildren();
    EXPECT_EQ(log, (std::vector<std::string>{"removedFromStage:panel", "removedFromStage:button"}));
    log.clear();
    panel->removeChild(button.get());  // off stage: nothing to hear
    EXPECT_TRUE(log.empty());
}

TEST_F(StageEventsTest, AListenerThatTakesAnObjectOffAgainSpareItsChildrenTheNews) {
    auto stage = Stage::create(100, 100);
    auto panel = named("panel");
    panel->addChild(named("child"));
    // Registered after the logging listener, so the arrival is logged before the removal starts.
    // The removal walks the whole subtree, so the child gets removedFromStage without ever having
    // had addedToStage. Listeners that pair the two must cope with that.
    handles.push_back(panel->addEventListener(se::ADDED_TO_STAGE,
                                              [&](auto&) { stage->removeChild(panel.get()); }));
    stage->addChild(panel);
    EXPECT_EQ(log, (std::vector<std::string>{"addedToStage:panel", "removedFromStage:panel",
                                             "removedFromStage:child"}));
}

TEST_F(StageEventsTest, LiveNodesAreCountedAndDroppingTheStageFreesItsTree) {
    // Compared as a difference, because other nodes may be alive in the process.
    int before = Node::liveCount();
    {
        auto stage = Stage::create(100, 100);
        auto g = std::make_shared<Group>();
        g->addChild(std::make_shared<ShapeNode>());
        stage->addChild(g);
        // The stage is a node too: stage, group and shape make three.
        EXPECT_EQ(Node::liveCount(), before + 3);
    }
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(StageEventsTest, ResizeIsSentOnlyForARealChange) {
    auto stage = Stage::create(100, 100);
    int resizes = 0;
    auto h = stage->addEventListener(se::RESIZE, [&](auto&) { ++resizes; });
    stage->setWindowSize(100, 100);
    EXPECT_EQ(resizes, 0);
    stage->setWindowSize(200, 100);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage->stageWidth(), 200);
}

TEST_F(StageEventsTest, NoBorderWithBottomAlignmentCentresAcrossAndSitsOnTheBottom) {
    auto stage = Stage::create(1024, 600);
    stage->setDesignSize(600, 1024);
    stage->setScaleMode(ScaleMode::NoBorder);
    stage->setAlign(StageAlign::Bottom);
    Matrix m = stage->contentMatrix();
    // NoBorder takes the larger of the two ratios, here 1024 / 600 = 1.707 over 600 / 1024 =
    // 0.586. The content becomes about 1747.6 tall, so ty is about -1147.6 and the overflow is cut
    // at the top.
    double s = 1024.0 / 600;  // covers the width
    EXPECT_NEAR(m.a, s, 1e-9);
    EXPECT_NEAR(m.tx, 0, 1e-9);
    EXPECT_NEAR(m.ty, 600 - 1024 * s, 1e-9);  // the bottom edges meet

    // Now the ratios are 1 across and 2 down, so the scale is 2. The content is 2048 wide in a
    // window of 1024, and Bottom alignment splits the excess evenly: tx = -512.
    stage->setDesignSize(1024, 300);
    m = stage->contentMatrix();
    EXPECT_NEAR(m.a, 2, 1e-9);  // covers the height
    EXPECT_NEAR(m.tx, (1024 - 2048) / 2.0, 1e-9);
    EXPECT_NEAR(m.ty, 0, 1e-9);

    // With TopLeft the whole excess falls off the right side instead.
    stage->setAlign(StageAlign::TopLeft);
    EXPECT_NEAR(stage->contentMatrix().tx, 0, 1e-9);
}

TEST_F(StageEventsTest, EnterFrameReachesListenersOnTheStageWithTheTimePassed) {
    auto stage = Stage::create(100, 100);
    auto inner = std::make_shared<Group>();
    auto outer = std::make_shared<Group>();
    outer->addChild(inner);
    stage->addChild(outer);
    double seen = 0;
    // The time is added up, not stored, so a tick delivered twice would show as 32.
    auto h = inner->addEventListener(
        se::ENTER_FRAME, [&](platform::events::Event& e) { seen += e.data().asNumber(); });
    stage->advanceTime(16);
    EXPECT_EQ(seen, 16);
    outer->removeChild(inner.get());
    stage->advanceTime(16);
    EXPECT_EQ(seen, 16);
}

TEST_F(StageEventsTest, InsertAndMoveAtAChildIndex) {
    auto stage = Stage::create(100, 100);
    auto a = named("a"), b = named("b"), c = named("c");
    // The order goes from a, to b a, to b a c; moving c to index 0 gives c b a.
    stage->addChild(a);
    stage->addChildAt(b, 0);
    stage->addChildAt(c, 99);  // clamped to the end
    EXPECT_EQ(stage->getChildIndex(b.get()), 0);
    EXPECT_EQ(stage->getChildIndex(c.get()), 2);
    stage->setChildIndex(c.get(), 0);
    EXPECT_EQ(stage->getChildAt(0), c);
    EXPECT_EQ(stage->getChildAt(1), b);
    // The query looks at the node's own listeners only: a has one, yet the stage holding it
    // reports none.
    EXPECT_TRUE(stage->hasEventListener(se::ADDED_TO_STAGE) == false);
    EXPECT_TRUE(a->hasEventListener(se::ADDED_TO_STAGE));
}

}  // namespace
