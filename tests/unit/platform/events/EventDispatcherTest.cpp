/*
 * Checks how events travel along a chain of dispatchers, and what happens when listeners change or
 * destroy that chain on the way. The target's listeners run first, by priority and then in the
 * order added, before a bubbling event climbs from parent to parent. A small Node class supplies
 * the parent link, and the listeners count or record their calls in local variables captured by
 * reference.
 */
#include "platform/events/EventDispatcher.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::events::Event;
using platform::events::EventDispatcher;
using platform::events::ListenerHandle;
using platform::events::ScopedListeners;

namespace {

// A node of a small tree for bubbling:  root <- middle <- leaf
class Node : public EventDispatcher {
public:
    explicit Node(std::string n, Node* parent = nullptr) : name(std::move(n)), parent(parent) {}
    std::string name;
    Node* parent;

protected:
    // Hands out the link as it stands when asked, so a listener that changes parent during a
    // dispatch can change where the event goes next.
    EventDispatcher* bubbleParent() const override { return parent; }
};

}  // namespace

TEST(EventDispatcher, BubblesFromTargetToRootWithTargets) {
    Node root("root"), middle("middle", &root), leaf("leaf", &middle);
    std::vector<std::string> seen;
    // The casts hold because each dispatcher in this test is a Node. An entry reads
    // current<target: the first name changes as the event climbs, the second stays leaf.
    auto record = [&](Event& e) {
        seen.push_back(static_cast<Node*>(e.currentTarget())->name + "<" +
                       static_cast<Node*>(e.target())->name);
    };
    root.addEventListener("go", record);
    middle.addEventListener("go", record);
    leaf.addEventListener("go", record);

    leaf.dispatchEventWith("go", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf<leaf", "middle<leaf", "root<leaf"}));

    seen.clear();
    leaf.dispatchEventWith("go", false);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf<leaf"}));
}

TEST(EventDispatcher, StopPropagationKeepsCurrentTargetListeners) {
    Node root("root"), leaf("leaf", &root);
    int leafCalls = 0, rootCalls = 0;
    leaf.addEventListener("go", [&](Event& e) {
        ++leafCalls;
        e.stopPropagation();
    });
    leaf.addEventListener("go", [&](Event&) { ++leafCalls; });
    root.addEventListener("go", [&](Event&) { ++rootCalls; });
    leaf.dispatchEventWith("go", true);
    EXPECT_EQ(leafCalls, 2);
    EXPECT_EQ(rootCalls, 0);

    // The counter is reused for a second dispatcher. The stronger stop also skips the later
    // listener on the same object, so one call remains instead of two.
    leafCalls = 0;
    Node solo("solo");
    solo.addEventListener("go", [&](Event& e) {
        ++leafCalls;
        e.stopImmediatePropagation();
    });
    solo.addEventListener("go", [&](Event&) { ++leafCalls; });
    solo.dispatchEventWith("go");
    EXPECT_EQ(leafCalls, 1);
}

TEST(EventDispatcher, PriorityThenOrderAdded) {
    Node n("n");
    std::string order;
    n.addEventListener("go", [&](Event&) { order += "a"; });
    // Priority 5 goes ahead of the default although it was added second; a and c tie and keep
    // their order.
    n.addEventListener(
        "go", [&](Event&) { order += "b"; }, 5);
    n.addEventListener("go", [&](Event&) { order += "c"; });
    n.dispatchEventWith("go");
    EXPECT_EQ(order, "bac");
}

TEST(EventDispatcher, ListenersChangedDuringDispatch) {
    Node n("n");
    std::string order;
    ListenerHandle second;
    // The first listener removes the second and adds a third: the second is skipped, the
    // third waits for the next dispatch.
    n.addEventListener("go", [&](Event&) {
        order += "1";
        second.remove();
        n.addEventListener("go", [&](Event&) { order += "3"; });
    });
    second = n.addEventListener("go", [&](Event&) { order += "2"; });
    n.dispatchEventWith("go");
    EXPECT_EQ(order, "1");
    order.clear();
    // The second listener's handle is removed once more here, without effect. The first listener
    // adds another one on each dispatch, so a third round would give 133.
    n.dispatchEventWith("go");
    EXPECT_EQ(order, "13");
}

TEST(EventDispatcher, ListenerThatRemovesItselfAndDestroysItsDispatcher) {
    auto owner = std::make_unique<Node>("n");
    int later = 0;
    ListenerHandle self;
    self = owner->addEventListener("go", [&](Event&) {
        // Once removed, the running listener still uses its captured reference to reset owner. Its
        // callback must stay alive until it returns, and the dispatch must then end without
        // touching the destroyed node or calling the later listener.
        self.remove();
        owner.reset();
    });
    owner->addEventListener("go", [&](Event&) { ++later; });
    owner->dispatchEventWith("go");
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(self.active());
}

TEST(EventDispatcher, ParentDestroyedWhileBubbling) {
    auto root = std::make_unique<Node>("root");
    Node leaf("leaf", root.get());
    int rootCalls = 0;
    root->addEventListener("go", [&](Event&) { ++rootCalls; });
    leaf.addEventListener("go", [&](Event&) {
        root.reset();
        // Cleared along with root so that bubbleParent cannot return a pointer to the destroyed
        // node.
        leaf.parent = nullptr;
    });
    leaf.dispatchEventWith("go", true);
    EXPECT_EQ(rootCalls, 0);
}

TEST(EventDispatcher, ObjectRemovedByAListenerStopsBubblingToItsOldAncestors) {
    Node root("root"), middle("middle", &root), leaf("leaf", &middle);
    int rootCalls = 0, middleCalls = 0;
    root.addEventListener("go", [&](Event&) { ++rootCalls; });
    middle.addEventListener("go", [&](Event&) { ++middleCalls; });
    // The link is cut while leaf's own listeners run, so a path to the root collected beforehand
    // must not be followed unchecked.
    leaf.addEventListener("go", [&](Event&) { leaf.parent = nullptr; });
    leaf.dispatchEventWith("go", true);
    EXPECT_EQ(middleCalls, 0);
    EXPECT_EQ(rootCalls, 0);

    Node other("other"), child("child", &other);
    other.addEventListener("go", [&](Event&) { ++middleCalls; });
    child.dispatchEventWith("go", true);
    EXPECT_EQ(middleCalls, 1) << "an unchanged tree still bubbles";
}

TEST(EventDispatcher, PreventDefaultOnlyForCancelable) {
    Node n("n");
    n.addEventListener("go", [](Event& e) { e.preventDefault(); });
    Event plain("go");
    EXPECT_TRUE(n.dispatchEvent(plain));
    // The last argument makes the event cancelable; preventDefault then counts and dispatchEvent
    // returns false. For the plain event the same call is ignored and the result stays true.
    Event cancelable("go", false, {}, true);
    EXPECT_FALSE(n.dispatchEvent(cancelable));
}

TEST(ScopedListeners, RemovesOnDestructionAndOutlivesDispatcher) {
    auto n = std::make_unique<Node>("n");
    int calls = 0;
    {
        ScopedListeners scope;
        scope += n->addEventListener("go", [&](Event&) { ++calls; });
        n->dispatchEventWith("go");
    }
    n->dispatchEventWith("go");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(n->hasEventListener("go"));

    ScopedListeners outliving;
    outliving += n->addEventListener("go", [](Event&) {});
    n.reset();
    outliving.removeAll();  // the dispatcher is gone: nothing to do, nothing to crash
}

TEST(EventDispatcher, WillTriggerLooksAtAncestors) {
    Node root("root"), leaf("leaf", &root);
    EXPECT_FALSE(leaf.willTrigger("go"));
    root.addEventListener("go", [](Event&) {});
    EXPECT_TRUE(leaf.willTrigger("go"));
    // hasEventListener asks about the object alone, while willTrigger also counts the listeners of
    // its ancestors.
    EXPECT_FALSE(leaf.hasEventListener("go"));
}
