/*
 * Checks how far a bubbling event climbs when a listener changes the tree while the event is under
 * way. For each case a fresh tree is built in which four nodes record their names, one extra
 * listener on the target or on inner makes the change, and the event is sent from the target. The
 * recorded names must end where the path is broken: a node is reached only while the step from the
 * one below it still holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/classic/Group.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/Stage.h"

using namespace platform::classic;
using platform::events::Event;

namespace {

// stage
//  └ outer
//     └ inner
//        ├ target   (the event starts here)
//        └ sibling
// Only inner owns target and sibling, so removing one without keeping it destroys it.
struct BubbleTree {
    BubbleTree() {
        auto t = std::make_shared<ShapeNode>();
        auto s = std::make_shared<ShapeNode>();
        target = t.get();
        sibling = s.get();
        // A weak reference notices the target's destruction without keeping it alive.
        watchTarget = t;
        stage->addChild(outer);
        outer->addChild(inner);
        inner->addChild(t);
        inner->addChild(s);
        stage->setName("stage");
        outer->setName("outer");
        inner->setName("inner");
        target->setName("target");
        // These recorders are added before a case adds its own listener, so the acting node's name
        // is recorded before the change happens. They capture this, so a tree must stay where it
        // was built.
        for (Node* n : std::vector<Node*>{stage.get(), outer.get(), inner.get(), target})
            n->addEventListener("go", [this, n](Event&) { heard.push_back(n->name()); });
    }

    // The struct shares ownership of the stage and the two groups, so taking inner out of outer
    // detaches it without destroying it.
    std::shared_ptr<Stage> stage = Stage::create(10, 10);
    std::shared_ptr<Group> outer = std::make_shared<Group>();
    std::shared_ptr<Group> inner = std::make_shared<Group>();
    // Plain pointers that own nothing; they dangle once inner lets go of the node and nobody else
    // keeps it.
    Node* target;
    Node* sibling;
    std::weak_ptr<Node> watchTarget;
    // Takes the removed target in the one case where it must survive its removal.
    std::shared_ptr<Node> kept;
    std::vector<std::string> heard;
};

TEST(ClassicBubbling, StopsAtTheFirstAncestorNoLongerOnThePath) {
    struct Case {
        const char* what;
        std::function<Node*(BubbleTree&)> actor;
        std::function<void(BubbleTree&)> act;
        std::vector<std::string> expected;
    };
    auto onTarget = [](BubbleTree& t) { return t.target; };
    auto onInner = [](BubbleTree& t) -> Node* { return t.inner.get(); };
    const std::vector<std::string> all = {"target", "inner", "outer", "stage"};
    // The path is broken even if the target is put back elsewhere: moved directly under the stage,
    // it still does not pass the event on to the stage. Removing the sibling does not touch the
    // path, so all four nodes hear the event.
    std::vector<Case> cases = {
        {"nothing changes", onTarget, [](BubbleTree&) {}, all},
        {"target removes itself",
         onTarget,
         [](BubbleTree& t) { t.kept = t.inner->removeChild(t.target); },
         {"target"}},
        {"target moves to another branch",
         onTarget,
         [](BubbleTree& t) { t.stage->addChild(t.inner->removeChild(t.target)); },
         {"target"}},
        {"target removes its sibling", onTarget,
         [](BubbleTree& t) { t.inner->removeChild(t.sibling); }, all},
        {"target destroys itself",
         onTarget,
         [](BubbleTree& t) { t.inner->removeChild(t.target); },
         {"target"}},
        {"an ancestor removes the target",
         onInner,
         [](BubbleTree& t) { t.inner->removeChild(t.target); },
         {"target", "inner"}},
        {"an ancestor leaves its parent",
         onInner,
         [](BubbleTree& t) { t.outer->removeChild(t.inner.get()); },
         {"target", "inner"}},
        // A listener added to an ancestor runs when the event gets there; one added to the
        // object whose listeners run now waits for the next event.
        {"target adds listeners",
         onTarget,
         [](BubbleTree& t) {
             // Appended after outer's recorder, so "outer+" follows "outer". The listener added to
             // the target on the next line is missing from the expected names.
             t.outer->addEventListener("go", [&t](Event&) { t.heard.push_back("outer+"); });
             t.target->addEventListener("go", [&t](Event&) { t.heard.push_back("target+"); });
         },
         {"target", "inner", "outer", "outer+", "stage"}},
    };
    for (auto& c : cases) {
        // A new tree for each case, because the change leaves the old one altered.
        BubbleTree tree;
        bool once = false;
        c.actor(tree)->addEventListener("go", [&](Event&) {
            // The change may run only once: a repeat would pass a pointer to a removed or
            // destroyed node to removeChild.
            if (!std::exchange(once, true))
                c.act(tree);
        });
        // The second argument makes the event bubble; without it the ancestors would not hear it.
        tree.target->dispatchEventWith("go", true);
        EXPECT_EQ(tree.heard, c.expected) << c.what;
        if (std::string(c.what) == "target destroys itself") {
            // Nothing kept the target here, so it must be gone once the dispatch has returned, and
            // tree.target may no longer be used.
            EXPECT_TRUE(tree.watchTarget.expired());
        }
    }
}

}  // namespace
