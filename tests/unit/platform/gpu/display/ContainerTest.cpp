/*
 * Checks how a container keeps its children: their order, ownership and parent links, the events
 * sent when the tree changes, disposal, and the request for a redraw. The helper named() makes
 * one-by-one quads with short names, and order() joins the names of a container's children so that
 * a whole order can be compared as one string. The last test covers dumping a tree into a value
 * and finding an object in it by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpu/display/DisplayTreeDump.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"
#include "platform/runtime/Log.h"
#include "platform/value/Json.h"

namespace platform::gpu {
namespace {

std::shared_ptr<Quad> named(const std::string& n) {
    auto q = std::make_shared<Quad>(1, 1);
    q->setName(n);
    return q;
}

std::string order(const DisplayObjectContainer& c) {
    std::string s;
    for (const auto& child : c.children())
        s += child->name();
    return s;
}

TEST(Container, AddAtSetIndexAndRemoveKeepOrder) {
    Sprite s;
    s.addChild(named("a"));
    s.addChild(named("c"));
    s.addChildAt(named("b"), 1);
    s.addChildAt(named("z"), 0);
    EXPECT_EQ(order(s), "zabc");

    // The index is the place after the move: z leaves the front, the others close up, and index 3
    // is the last of four places.
    s.setChildIndex(s.getChildByName("z"), 3);
    EXPECT_EQ(order(s), "abcz");
    s.setChildIndex(s.getChildByName("c"), 0);
    EXPECT_EQ(order(s), "cabz");
    EXPECT_EQ(s.getChildIndex(s.getChildByName("b")), 2);

    // In "cabz" index 1 is a. The returned pointer keeps it alive, so its cleared parent link can
    // be checked.
    auto removed = s.removeChildAt(1);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->name(), "a");
    EXPECT_EQ(removed->parent(), nullptr);
    EXPECT_EQ(order(s), "cbz");
    // Removing an object that is no longer a child changes nothing and returns null.
    EXPECT_EQ(s.removeChild(removed.get()), nullptr);
}

TEST(Container, BadIndicesAreIgnored) {
    runtime::LogCapture quiet;
    Sprite s;
    s.addChild(named("a"));
    // With one child, index 1 would still mean appending; 5 and -1 lie outside the range and the
    // new quads are not taken in.
    s.addChildAt(named("x"), 5);
    s.addChildAt(named("y"), -1);
    EXPECT_EQ(order(s), "a");
    EXPECT_EQ(s.getChildAt(1), nullptr);
    EXPECT_EQ(s.removeChildAt(9), nullptr);
    s.setChildIndex(s.getChildByName("a"), 4);
    EXPECT_EQ(order(s), "a");
}

TEST(Container, AddingMovesFromTheOldParentAndRefusesCycles) {
    runtime::LogCapture quiet;
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto q = named("q");
    a->addChild(q);
    b->addChild(q);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(q->parent(), b.get());
    a->addChild(b);
    // b is already inside a, so this would close a loop of parents. The call is refused and a
    // stays without a parent.
    b->addChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    // q hangs below b, which hangs below a, so contains looks further down than the direct
    // children.
    EXPECT_TRUE(a->contains(q.get()));
    EXPECT_FALSE(b->contains(a.get()));
}

TEST(Container, RemoveChildrenRangeIsInOrder) {
    Sprite s;
    for (const char* n : {"a", "b", "c", "d", "e"})
        s.addChild(named(n));
    // Both ends are included: 1 to 3 takes out b, c and d. Without arguments the whole list is
    // emptied.
    s.removeChildren(1, 3);
    EXPECT_EQ(order(s), "ae");
    s.removeChildren();
    EXPECT_EQ(s.numChildren(), 0);
}

TEST(Container, RemovedChildIsHandedBackNotDestroyed) {
    // Compared as a difference, since objects from elsewhere in the process may be alive too.
    int before = DisplayObject::liveCount();
    std::shared_ptr<DisplayObject> kept;
    {
        Sprite s;
        s.addChild(named("a"));
        kept = s.removeChildAt(0);
    }
    // The sprite is gone by now; the one extra object is the removed child, held by kept alone.
    EXPECT_EQ(DisplayObject::liveCount(), before + 1);
    kept.reset();
    EXPECT_EQ(DisplayObject::liveCount(), before);
}

TEST(Container, StageEventsReachTheWholeSubtree) {
    Stage stage(10, 10);
    auto branch = std::make_shared<Sprite>();
    auto leaf = named("leaf");
    branch->addChild(leaf);
    std::vector<std::string> log;
    leaf->addEventListener(DisplayObject::ADDED_TO_STAGE, [&](auto&) { log.push_back("leaf+"); });
    leaf->addEventListener(DisplayObject::REMOVED_FROM_STAGE,
                           [&](auto&) { log.push_back("leaf-"); });
    branch->addEventListener(DisplayObject::ADDED, [&](auto& e) {
        // ADDED bubbles, so the branch hears it for itself and for objects added below it. The
        // target tells the two apart.
        log.push_back(e.target() == branch.get() ? "branch added" : "child added");
    });
    stage.addChild(branch);
    EXPECT_EQ(leaf->stage(), &stage);
    branch->addChild(named("second"));  // not on the way to the stage: no leaf event
    stage.removeChild(branch.get());
    EXPECT_EQ(leaf->stage(), nullptr);
    // The leaf hears nothing when the branch reaches it through the "second" child. It gets one
    // event as the branch joins the stage and one as it leaves, though it is not a direct child of
    // the stage.
    EXPECT_EQ(log, (std::vector<std::string>{"branch added", "leaf+", "child added", "leaf-"}));
}

TEST(Container, HandlerRemovingItsOwnObjectOrASibling) {
    Stage stage(10, 10);
    auto a = named("a");
    auto b = named("b");
    stage.addChild(a);
    stage.addChild(b);
    int frames = 0;
    // The local pointers a and b keep both quads alive, so the test looks at how the frame event
    // copes with a changing child list and not at destroyed objects.
    a->addEventListener(DisplayObject::ENTER_FRAME, [&](auto&) {
        ++frames;
        a->removeFromParent();
        b->removeFromParent(true);
    });
    b->addEventListener(DisplayObject::ENTER_FRAME, [&](auto&) { ++frames; });
    // Both children are there when the frame starts, but a's listener takes them both out. Passing
    // true also disposes b, which is why its own listener no longer counts.
    stage.advanceTime(0.016);
    EXPECT_EQ(stage.numChildren(), 0);
    // b was disposed (listeners gone) before its turn.
    EXPECT_EQ(frames, 1);
}

TEST(Container, DisposeReachesDescendants) {
    auto root = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    auto leaf = named("leaf");
    root->addChild(child);
    child->addChild(leaf);
    leaf->addEventListener("custom", [](auto&) {});
    // The leaf sits two levels down, so losing its listener shows that disposal goes through the
    // whole subtree.
    root->dispose();
    EXPECT_FALSE(leaf->hasEventListener("custom"));
}

TEST(Container, ClassNamesAreQualified) {
    EXPECT_EQ(Sprite().className(), "platform.gpu.Sprite");
    EXPECT_EQ(Quad(1, 1).className(), "platform.gpu.Quad");
    EXPECT_EQ(Stage(1, 1).className(), "platform.gpu.Stage");
}

TEST(Container, ChangesAskTheStageForARedraw) {
    Stage stage(10, 10);
    auto q = named("q");
    stage.addChild(q);
    // Adding the quad asked for a redraw already. The flag is cleared so that the checks below see
    // just the effect of setX.
    stage.clearRequiresRedraw();
    // Setting the value it already has must not cost a redraw.
    q->setX(q->x());
    EXPECT_FALSE(stage.requiresRedraw());
    q->setX(2);
    EXPECT_TRUE(stage.requiresRedraw());
}

TEST(DisplayTreeDump, DumpsClassNameBoundsAndChildrenAndFindsByName) {
    Stage stage(100, 100);
    auto menu = std::make_shared<Sprite>();
    menu->setName("menu");
    menu->setX(10);
    auto button = named("play");
    button->setScale(20);
    button->setVisible(false);
    menu->addChild(button);
    stage.addChild(menu);

    value::Value d = DisplayTreeDump::dump(stage);
    const value::Value& m = d["children"].list().at(0);
    EXPECT_EQ(m["class"].asText(), "platform.gpu.Sprite");
    EXPECT_EQ(m["name"].asText(), "menu");
    const value::Value& b = m["children"].list().at(0);
    EXPECT_EQ(b["class"].asText(), "platform.gpu.Quad");
    EXPECT_FALSE(b["visible"].asBool(true));
    // Bounds are given in stage space: the menu's x of 10 moves the button, and its size of 1
    // scaled by 20 gives the width. The hidden button is still dumped and still found by name.
    EXPECT_EQ(b["bounds"]["x"].asNumber(), 10);
    EXPECT_EQ(b["bounds"]["width"].asNumber(), 20);
    // A quad is no container, so the key is left out instead of holding an empty list.
    EXPECT_FALSE(b.has("children"));
    EXPECT_NE(value::writeJson(d).find("\"play\""), std::string::npos);

    EXPECT_EQ(DisplayTreeDump::findByName(stage, "play"), button.get());
    EXPECT_EQ(DisplayTreeDump::findByName(stage, "missing"), nullptr);
}

}  // namespace
}  // namespace platform::gpu
