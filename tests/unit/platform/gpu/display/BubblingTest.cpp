/*
 * Checks which objects hear a bubbling event when a listener changes the display tree while the
 * event is under way. For each case a fresh BubbleTree is built, whose constructor puts a
 * recording listener on the four nodes of the path. The test then adds a second listener to one of
 * them, the actor, which carries out the case's change, and sends "go" from the target. Since the
 * recorder is added first, the actor's name is noted before the tree changes, and the list of
 * names shows how far the event came.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"

namespace platform::gpu {
namespace {

// stage
//  └ outer
//     └ inner
//        ├ target   (the event starts here)
//        └ sibling
// Only inner owns target and sibling, so removing one without keeping it destroys it.
struct BubbleTree {
    BubbleTree() {
        auto t = std::make_shared<Quad>(1, 1);
        auto s = std::make_shared<Quad>(1, 1);
        target = t.get();
        sibling = s.get();
        // A weak pointer does not prolong the target's life. Once t and s go out of scope at the
        // end of the constructor, inner holds the last owning references.
        watchTarget = t;
        stage->addChild(outer);
        outer->addChild(inner);
        inner->addChild(t);
        inner->addChild(s);
        // The listeners store this and the raw node pointer, so a BubbleTree must stay where it
        // was built and not be copied or moved. Names are read when the event arrives, which is
        // why they can be set afterwards.
        for (DisplayObject* o : nodes())
            o->addEventListener("go", [this, o](events::Event&) { heard.push_back(o->name()); });
        stage->setName("stage");
        outer->setName("outer");
        inner->setName("inner");
        target->setName("target");
    }
    std::vector<DisplayObject*> nodes() { return {stage.get(), outer.get(), inner.get(), target}; }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(10, 10);
    std::shared_ptr<Sprite> outer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> inner = std::make_shared<Sprite>();
    DisplayObject* target;
    DisplayObject* sibling;
    std::weak_ptr<DisplayObject> watchTarget;
    // Takes over the target where a case removes it but wants it to live on; without an owner it
    // could be destroyed.
    std::shared_ptr<DisplayObject> kept;
    std::vector<std::string> heard;
};

TEST(Bubbling, StopsAtTheFirstAncestorNoLongerOnThePath) {
    struct Case {
        const char* what;
        std::function<DisplayObject*(BubbleTree&)> actor;
        std::function<void(BubbleTree&)> act;
        std::vector<std::string> expected;
    };
    auto onTarget = [](BubbleTree& t) { return t.target; };
    auto onInner = [](BubbleTree& t) { return t.inner.get(); };
    // The expected lists end with the last object reached. When inner's listener takes the target
    // out, inner itself has been heard but outer is not, because the link from target to inner is
    // gone.
    std::vector<Case> cases = {
        {"nothing changes", onTarget, [](BubbleTree&) {}, {"target", "inner", "outer", "stage"}},
        {"target removes itself",
         onTarget,
         [](BubbleTree& t) { t.kept = t.inner->removeChild(t.target); },
         {"target"}},
        {"target removes its sibling",
         onTarget,
         [](BubbleTree& t) { t.sibling->removeFromParent(true); },
         {"target", "inner", "outer", "stage"}},
        {"target destroys itself",
         onTarget,
         [](BubbleTree& t) { t.target->removeFromParent(true); },
         {"target"}},
        {"an ancestor removes the target",
         onInner,
         [](BubbleTree& t) { t.inner->removeChild(t.target); },
         {"target", "inner"}},
        {"an ancestor leaves its parent",
         onInner,
         [](BubbleTree& t) { t.inner->removeFromParent(); },
         {"target", "inner"}},
        {"target moves to another branch",
         onTarget,
         [](BubbleTree& t) {
             // Between the two calls this pointer is the target's owner. The stage is an ancestor
             // both before and after the move, yet it is not reached: the walk ends at inner,
             // which no longer holds the target.
             auto keep = t.inner->removeChild(t.target);
             t.stage->addChild(keep);
         },
         {"target"}},
        // A listener added to an ancestor runs when the event gets there; one added to the
        // object whose listeners run now waits for the next event.
        {"target adds listeners",
         onTarget,
         [](BubbleTree& t) {
             t.outer->addEventListener("go", [&t](events::Event&) { t.heard.push_back("outer+"); });
             t.target->addEventListener("go",
                                        [&t](events::Event&) { t.heard.push_back("target+"); });
         },
         {"target", "inner", "outer", "outer+", "stage"}},
    };
    for (auto& c : cases) {
        BubbleTree tree;
        DisplayObject* actor = c.actor(tree);
        // Guards against the change being made twice on the same tree, should the actor's listener
        // run again.
        bool once = false;
        actor->addEventListener("go", [&](events::Event&) {
            if (!std::exchange(once, true))
                c.act(tree);
        });
        // The second argument makes the event bubble; without it the ancestors would hear nothing.
        tree.target->dispatchEventWith("go", true);
        EXPECT_EQ(tree.heard, c.expected) << c.what;
        // Dispatch may have to keep the target alive while its listeners run, but must have let go
        // of it by the time it returns. The weak pointer shows that it did.
        if (std::string(c.what) == "target destroys itself") {
            EXPECT_TRUE(tree.watchTarget.expired());
        }
    }
}

}  // namespace
}  // namespace platform::gpu
