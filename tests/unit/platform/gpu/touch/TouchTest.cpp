/*
 * Checks which object a point hits and which objects then hear about a touch. Both halves use the
 * same small tree: hit tests ask the stage directly, while touch tests feed handleTouch with stage
 * coordinates and compare what listeners recorded. A press fixes the target; later phases of that
 * touch go to it and bubble to its ancestors, wherever the pointer is. The order of the calls
 * matters, since each one builds on the touches left by those before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/gpu/touch/TouchProcessor.h"

namespace platform::gpu {
namespace {

std::shared_ptr<Quad> box(const std::string& name, double x, double y, double size = 20) {
    auto q = std::make_shared<Quad>(size, size);
    q->setName(name);
    q->setX(x);
    q->setY(y);
    return q;
}

// stage 100 x 100
//  ├ back   (0,0) 50 x 50
//  └ layer  (moved by 10,10; a 3D container, flat unless a case turns it)
//     ├ a   (0,0) 20 x 20  -> stage (10,10)-(30,30)
//     └ b   (10,10) 20 x 20 -> stage (20,20)-(40,40), above a
struct Tree {
    // Later children lie above earlier ones, so this order puts layer over back and b over a; the
    // overlap cases rely on it.
    Tree() {
        stage->setName("stage");
        layer->setName("layer");
        stage->addChild(back);
        stage->addChild(layer);
        layer->setX(10);
        layer->setY(10);
        layer->addChild(a);
        layer->addChild(b);
    }

    std::string hitName(double x, double y) {
        // Empty space inside the stage hits the stage itself; a null result means the point is
        // outside it.
        DisplayObject* hit = stage->hitTest({x, y}, true);
        return hit ? hit->name() : "none";
    }

    // These pointers keep objects alive after they leave the tree; an object is destroyed only
    // once its pointer here is reset too.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Quad> back = box("back", 0, 0, 50);
    std::shared_ptr<Container3D> layer = std::make_shared<Container3D>();
    std::shared_ptr<Quad> a = box("a", 0, 0);
    std::shared_ptr<Quad> b = box("b", 10, 10);
};

// Each test gets a fresh fixture, and with it a new tree and an empty log.
class TouchTest : public testing::Test, public Tree {
protected:
    /// Records every touch event an object hears: its name, the phase of the changed touch
    /// (the first not stationary) and where it is in the object's own space.
    void listen(const std::shared_ptr<DisplayObject>& object) {
        // A raw pointer: a listener holding its own dispatcher strongly would never be freed.
        DisplayObject* o = object.get();
        o->addEventListener(TouchEvent::TOUCH, [this, o](events::Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            for (const Touch& t : te.touches()) {
                // An event carries every touch that is down, so those that did not change are
                // passed over.
                if (t.phase == TouchPhase::Stationary)
                    continue;
                // Converted to the listener's space: stage (25, 25) is (5, 5) for b, which stands
                // at (20, 20), and (15, 15) for layer at (10, 10). The casts below drop fractions.
                Point p = t.getLocation(*o);
                log.push_back(o->name() + ":" + phase(t.phase) + "@" +
                              std::to_string(static_cast<int>(p.x)) + "," +
                              std::to_string(static_cast<int>(p.y)));
            }
        });
    }

    static std::string phase(TouchPhase p) {
        switch (p) {
            case TouchPhase::Began:
                return "began";
            case TouchPhase::Moved:
                return "moved";
            case TouchPhase::Ended:
                return "ended";
            case TouchPhase::Hover:
                return "hover";
            case TouchPhase::Stationary:
                return "stationary";
        }
        return "?";
    }

    std::vector<std::string> log;
};

/// A 20 x 20 mask whose left half is clear and right half opaque.
std::shared_ptr<Image> halfClearMask() {
    // Starts fully clear; the loop then fills columns 10 to 19.
    media::PixelBuffer pixels(20, 20, 0x00000000);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            pixels.setPixel32(x, y, 0xffffffff);
    return std::make_shared<Image>(Texture::fromPixelBuffer(std::move(pixels)));
}

TEST(HitTest, TopmostFirstSkippingWhatCannotBeTouched) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        double x, y;
        const char* expected;
    };
    // In radians. Turned by this, the point (2, 5) of layer lands on stage at (10 - 5, 10 + 2) =
    // (5, 12), which is inside a.
    const double quarterTurn = 3.14159265358979 / 2;
    // A mask lies in its object's own space: the 5 x 5 mask on b covers stage (20, 20) to (25,
    // 25), so (22, 22) is inside and (25, 25), on the far edge, is outside. With the half clear
    // mask, stage (25, 25) is column 5, which is clear, and (35, 35) is column 15, which is
    // opaque. A turn of 1.2 about the upright edge narrows a's 20 points to roughly 20 * cos(1.2),
    // about 7, so x = 12 still hits it and x = 24 does not.
    std::vector<Case> cases = {
        {"overlap goes to the upper", [](Tree&) {}, 25, 25, "b"},
        {"only a", [](Tree&) {}, 12, 12, "a"},
        {"only back", [](Tree&) {}, 45, 5, "back"},
        {"empty space is the stage", [](Tree&) {}, 80, 80, "stage"},
        {"outside the stage", [](Tree&) {}, 180, 80, "none"},
        {"untouchable upper", [](Tree& t) { t.b->setTouchable(false); }, 25, 25, "a"},
        {"invisible", [](Tree& t) { t.a->setVisible(false); }, 12, 12, "back"},
        {"transparent", [](Tree& t) { t.a->setAlpha(0); }, 12, 12, "back"},
        {"zero scale", [](Tree& t) { t.a->setScaleX(0); }, 12, 12, "back"},
        {"untouchable container", [](Tree& t) { t.layer->setTouchable(false); }, 25, 25, "back"},
        {"children not touchable", [](Tree& t) { t.layer->setTouchableChildren(false); }, 25, 25,
         "back"},
        {"outside a mask", [](Tree& t) { t.b->setMask(std::make_shared<Quad>(5, 5)); }, 25, 25,
         "a"},
        {"inside a mask", [](Tree& t) { t.b->setMask(std::make_shared<Quad>(5, 5)); }, 22, 22, "b"},
        {"rotated container", [&](Tree& t) { t.layer->setRotation(quarterTurn); }, 5, 12, "a"},
        {"shaped mask, its clear half", [](Tree& t) { t.b->setMask(halfClearMask()); }, 25, 25,
         "a"},
        {"shaped mask, its opaque half", [](Tree& t) { t.b->setMask(halfClearMask()); }, 35, 35,
         "b"},
        // Turned about its upright edge, layer shows its children narrowed towards x = 10.
        {"turned container, past a's narrowed edge", [](Tree& t) { t.layer->setRotationY(-1.2); },
         24, 15, "back"},
        {"turned container, within a's narrowed self", [](Tree& t) { t.layer->setRotationY(-1.2); },
         12, 15, "a"},
        {"turned container shows its back mirrored",
         [&](Tree& t) { t.layer->setRotationY(2 * quarterTurn); }, 5, 15, "a"},
        {"turned container flipped upside down",
         [&](Tree& t) { t.layer->setRotationX(2 * quarterTurn); }, 15, 5, "a"},
        {"turned container moved away in depth", [](Tree& t) { t.layer->setZ(300); }, 30, 30,
         "back"},
    };
    for (auto& c : cases) {
        // A new tree for each case keeps one change from leaking into the next.
        Tree tree;
        c.change(tree);
        EXPECT_EQ(tree.hitName(c.x, c.y), c.expected) << c.what;
    }
}

TEST_F(TouchTest, PressedObjectGetsItsMovesAndOneEndAndAncestorsHearInTheirSpace) {
    // back is a sibling of layer, not an ancestor of b, so its listener must stay silent
    // throughout.
    listen(b);
    listen(layer);
    listen(back);
    stage->handleTouch(1, TouchPhase::Began, 25, 25);
    stage->handleTouch(1, TouchPhase::Moved, 90, 90);  // far off b: still b's
    stage->handleTouch(1, TouchPhase::Ended, 90, 95);
    // The first release has already removed touch 1, so this call and the move after it find
    // nothing to report.
    stage->handleTouch(1, TouchPhase::Ended, 90, 95);  // a repeated release
    stage->handleTouch(1, TouchPhase::Moved, 5, 5);    // a move with nothing down
    EXPECT_EQ(
        log, (std::vector<std::string>{"b:began@5,5", "layer:began@15,15", "b:moved@70,70",
                                       "layer:moved@80,80", "b:ended@70,75", "layer:ended@80,85"}));
    EXPECT_TRUE(stage->touchProcessor().touches().empty());
}

TEST_F(TouchTest, SeveralTouchesKeepTheirOwnTargetsAndPositions) {
    std::vector<std::string> seen;
    stage->addEventListener(TouchEvent::TOUCH, [&](events::Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        std::string s;
        for (const Touch& t : te.touches()) {
            // The touch holds its target weakly, so the target may be gone by the time it is read.
            auto target = t.target.lock();
            s += std::to_string(t.id) + phase(t.phase) + (target ? target->name() : "-") + " ";
        }
        seen.push_back(s);
    });
    stage->handleTouch(1, TouchPhase::Began, 12, 12);
    stage->handleTouch(2, TouchPhase::Began, 45, 5);
    stage->handleTouch(2, TouchPhase::Moved, 46, 6);
    stage->handleTouch(1, TouchPhase::Ended, 12, 12);
    // The stage is an ancestor of both targets, yet it hears each change once, with all touches
    // listed in order of their press and only the changed one not stationary.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1begana ", "1stationarya 2beganback ",
                                        "1stationarya 2movedback ", "1endeda 2stationaryback "}));
    // Touch 1 left the list when it ended, so touch 2 is now in front. The end of touch 1 did not
    // disturb its positions: it moved from (45, 5) to (46, 6), a movement of (1, 1).
    const Touch& t2 = stage->touchProcessor().touches().front();
    EXPECT_EQ(t2.previousGlobal, (Point{45, 5}));
    EXPECT_EQ(t2.getMovement(*stage), (Point{1, 1}));
}

TEST_F(TouchTest, PressWithoutReleaseEndsTheOldTouchFirst) {
    listen(a);
    listen(back);
    stage->handleTouch(1, TouchPhase::Began, 12, 12);
    stage->handleTouch(1, TouchPhase::Began, 45, 5);
    // The old touch ends where it was last seen, stage (12, 12) or (2, 2) in a, not at the new
    // press, and a hears this before back hears of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"a:began@2,2", "a:ended@2,2", "back:began@45,5"}));
}

TEST_F(TouchTest, HoverFollowsThePointerAndTellsTheObjectLeft) {
    std::vector<std::string> heard;
    for (DisplayObject* o : std::vector<DisplayObject*>{a.get(), back.get()}) {
        o->addEventListener(TouchEvent::TOUCH, [&heard, o](events::Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            if (e.currentTarget() != o)
                return;
            // Being told of a touch does not mean being under it: interactsWith is false for the
            // object the pointer has just left.
            heard.push_back(o->name() + (te.interactsWith(*o) ? " in" : " out"));
        });
    }
    stage->handleTouch(0, TouchPhase::Hover, 12, 12);
    stage->handleTouch(0, TouchPhase::Hover, 45, 5);
    stage->handleTouch(0, TouchPhase::Began, 45, 5);
    // On the second hover the object entered hears first and the one left hears after it. The
    // press that follows stays on back, so a is not told again.
    EXPECT_EQ(heard, (std::vector<std::string>{"a in", "back in", "a out", "back in"}));
}

TEST_F(TouchTest, TargetRemovedOrDestroyedDuringATouch) {
    listen(b);
    stage->handleTouch(1, TouchPhase::Began, 25, 25);
    b->removeFromParent();
    stage->handleTouch(1, TouchPhase::Ended, 25, 25);
    // Once removed, b has no parent, so its own space coincides with stage coordinates and the end
    // arrives at (25, 25) instead of (5, 5).
    EXPECT_EQ(log, (std::vector<std::string>{"b:began@5,5", "b:ended@25,25"}));

    stage->handleTouch(2, TouchPhase::Began, 12, 12);
    a->removeFromParent();
    // After the removal this was the last strong pointer, as the touch itself holds only a weak
    // one.
    a.reset();  // destroyed: its touch ends quietly
    stage->handleTouch(2, TouchPhase::Moved, 13, 13);
    stage->handleTouch(2, TouchPhase::Ended, 13, 13);
    // The touch must still be cleared although nobody is left to hear its end.
    EXPECT_TRUE(stage->touchProcessor().touches().empty());
}

TEST_F(TouchTest, HandlerThatRemovesItsTargetDuringAPress) {
    int layerHeard = 0;
    layer->addEventListener(TouchEvent::TOUCH, [&](auto&) { ++layerHeard; });
    // The target hears the press before its ancestors do, so b is already out of the tree when
    // layer's turn would come.
    b->addEventListener(TouchEvent::TOUCH, [this](auto&) { b->removeFromParent(); });
    stage->handleTouch(1, TouchPhase::Began, 25, 25);
    // The object left the tree in its own handler: its old ancestors hear nothing of it.
    EXPECT_EQ(layerHeard, 0);
    stage->handleTouch(1, TouchPhase::Ended, 25, 25);
    // The release still belongs to b, which has no ancestors now, so layer's count stays at zero.
    EXPECT_EQ(layerHeard, 0);
}

}  // namespace
}  // namespace platform::gpu
