/*
 * Checks how a stage routes a wheel turn through the display tree. The fixture gives the stage,
 * layer and quad a listener that appends the object's name, the delta and the pointer in that
 * object's own space to one shared log. Tests call handleWheel with stage coordinates and compare
 * the log, whose order is the order of bubbling from the target up to the stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/touch/WheelEvent.h"

namespace platform::gpu {
namespace {

// stage 100 x 100 with a layer moved by (10, 10) and scaled 2, holding a 20 x 20 quad:
// the quad covers (10, 10)-(50, 50) on the stage.
class WheelTest : public testing::Test {
protected:
    WheelTest() {
        stage->setName("stage");
        layer->setName("layer");
        quad->setName("quad");
        layer->setX(10);
        layer->setY(10);
        layer->setScale(2);
        layer->addChild(quad);
        stage->addChild(layer);
        for (DisplayObject* o :
             {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(layer.get()),
              static_cast<DisplayObject*>(quad.get())})
            o->addEventListener(WheelEvent::WHEEL, [this, o](events::Event& e) {
                auto& w = static_cast<WheelEvent&>(e);
                // Stage point (30, 20) becomes ((30 - 10) / 2, (20 - 10) / 2) = (10, 5) in both
                // the layer and the quad, since the quad has no offset of its own.
                Point p = w.getLocation(*o);
                log.push_back(o->name() + ":" + std::to_string(static_cast<int>(w.delta())) + "@" +
                              std::to_string(static_cast<int>(p.x)) + "," +
                              std::to_string(static_cast<int>(p.y)));
            });
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Quad> quad = std::make_shared<Quad>(20, 20);
    std::vector<std::string> log;
};

TEST_F(WheelTest, GoesToTheObjectUnderThePointerAndBubblesInEachSpace) {
    stage->handleWheel(3, 30, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"quad:3@10,5", "layer:3@10,5", "stage:3@30,20"}));
}

TEST_F(WheelTest, EmptySpaceUntouchableObjectsAndOffStageReachTheStage) {
    stage->handleWheel(-1, 80, 80);
    quad->setTouchable(false);
    stage->handleWheel(-2, 30, 20);
    // x = 300 lies beyond the 100 wide stage, yet the stage itself still hears the event.
    stage->handleWheel(1, 300, 20);
    EXPECT_EQ(log,
              (std::vector<std::string>{"stage:-1@80,80", "stage:-2@30,20", "stage:1@300,20"}));
}

TEST_F(WheelTest, AHandlerThatRemovesAndDropsTheTargetIsSafe) {
    Quad* q = quad.get();
    // Captures a raw pointer on purpose: a shared_ptr held by the quad's own listener would form a
    // cycle, and weak could not expire.
    q->addEventListener(WheelEvent::WHEEL, [q](events::Event&) { q->removeFromParent(); });
    std::weak_ptr<Quad> weak = quad;
    quad.reset();
    stage->handleWheel(1, 30, 20);
    EXPECT_TRUE(weak.expired());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "quad:1@10,5");
}

}  // namespace
}  // namespace platform::gpu
