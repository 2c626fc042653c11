/*
 * Checks who receives the frame event when a stage advances: objects on that stage with a
 * listener, in the order they began to listen and not in tree order. A recorder attaches listeners
 * that note each object's name, advances the stage by a quarter second and returns the names
 * heard. The later tests remove, free or add objects, and even destroy the stage, from inside a
 * listener.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/anim/EnterFrameEvent.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"

namespace platform::gpu {
namespace {

/// Who heard each frame, in the order they heard it.
struct Heard {
    std::vector<std::string> names;
    double seconds = 0;

    // The listener refers to this recorder and to the object, so the recorder must stay in place
    // for as long as the object can hear frames. The returned handle is needed only to remove the
    // listener; dropping it leaves the listener attached.
    events::ListenerHandle listen(DisplayObject& o) {
        return o.addEventListener(DisplayObject::ENTER_FRAME, [this, &o](events::Event& e) {
            names.push_back(o.name());
            seconds = static_cast<EnterFrameEvent&>(e).passedTime;
        });
    }
    std::vector<std::string> frame(Stage& stage) {
        // Cleared first, so the result covers this one frame.
        names.clear();
        stage.advanceTime(0.25);
        return names;
    }
};

std::shared_ptr<Quad> named(const std::string& n) {
    auto q = std::make_shared<Quad>(1, 1);
    q->setName(n);
    return q;
}

using Names = std::vector<std::string>;

TEST(EnterFrame, ReachesTheObjectsOnTheStageThatListenInTheOrderTheyBegan) {
    Stage stage(10, 10);
    stage.setName("stage");
    Heard heard;
    auto branch = std::make_shared<Sprite>();
    branch->setName("branch");
    auto leaf = named("leaf");
    branch->addChild(leaf);
    auto quiet = named("quiet");
    stage.addChild(quiet);
    auto offStage = named("off");
    heard.listen(*offStage);
    heard.listen(*leaf);  // before its branch is on the stage
    EXPECT_EQ(heard.frame(stage), Names{});

    stage.addChild(branch);
    heard.listen(stage);
    auto handle = heard.listen(*branch);
    // The leaf comes first although it is deepest in the tree, because it was listening before the
    // other two.
    EXPECT_EQ(heard.frame(stage), (Names{"leaf", "stage", "branch"}));
    EXPECT_EQ(heard.seconds, 0.25);

    handle.remove();
    EXPECT_EQ(heard.frame(stage), (Names{"leaf", "stage"}));
    // Taking the branch off the stage silences the leaf below it too, but the leaf keeps its
    // listener and hears again once the branch is back.
    stage.removeChild(branch.get());
    EXPECT_EQ(heard.frame(stage), Names{"stage"});
    stage.addChildAt(branch, 0);
    stage.removeEventListeners(DisplayObject::ENTER_FRAME);
    EXPECT_EQ(heard.frame(stage), Names{"leaf"});
    // The leaf is still a child of the branch; disposal alone stops it from hearing.
    leaf->dispose();
    EXPECT_EQ(heard.frame(stage), Names{});
}

TEST(EnterFrame, RemovingManyDuringAFrameSkipsThemSafely) {
    for (bool dispose : {false, true}) {
        SCOPED_TRACE(dispose ? "disposed" : "removed");
        Stage stage(10, 10);
        Heard heard;
        for (int i = 0; i < 1000; ++i) {
            auto q = named("q" + std::to_string(i));
            stage.addChild(q);
            heard.listen(*q);
        }
        // This is the second listener on the first child, so its name is recorded before the
        // children go. The range 0 to -1 covers them all.
        stage.getChildAt(0)->addEventListener(DisplayObject::ENTER_FRAME,
                                              [&](auto&) { stage.removeChildren(0, -1, dispose); });
        // The first one's own listeners all run; no later one hears, and none is kept alive.
        EXPECT_EQ(heard.frame(stage), Names{"q0"});
        EXPECT_EQ(stage.numChildren(), 0);
        EXPECT_EQ(heard.frame(stage), Names{});
    }
}

TEST(EnterFrame, AnObjectMayEndItselfOrStartOthersDuringAFrame) {
    Stage stage(10, 10);
    Heard heard;
    auto first = named("first");
    auto later = named("later");
    stage.addChild(first);
    stage.addChild(later);
    heard.listen(*first);
    heard.listen(*later);
    // The only owner of "gone" is the stage: its own listener frees it.
    auto gone = named("gone");
    // It sits between the other two in the tree but began last, so it is heard last.
    stage.addChildAt(gone, 1);
    heard.listen(*gone);
    // The object is taken from the event. Capturing the shared pointer here would make the
    // listener keep its own object alive, and the watch below would never expire.
    gone->addEventListener(DisplayObject::ENTER_FRAME, [&stage](events::Event& e) {
        stage.removeChild(static_cast<DisplayObject*>(e.currentTarget()));
    });
    std::weak_ptr<Quad> watch = gone;
    gone.reset();
    auto newcomer = named("newcomer");
    auto quiet = named("quiet");
    stage.addChild(quiet);
    first->addEventListener(DisplayObject::ENTER_FRAME, [&](auto&) {
        // The first object hears every frame, so this check limits the additions to the first one.
        if (newcomer->parent())
            return;
        stage.addChild(newcomer);
        heard.listen(*newcomer);
        heard.listen(*quiet);
    });

    // The quiet object was on the stage all along, yet it misses this frame because it began to
    // listen during it.
    EXPECT_EQ(heard.frame(stage), (Names{"first", "later", "gone"}));
    EXPECT_TRUE(watch.expired());
    // Those that began during the frame hear from the next one on.
    EXPECT_EQ(heard.frame(stage), (Names{"first", "later", "newcomer", "quiet"}));
}

TEST(EnterFrame, ListedObjectsOutliveTheirStageAndAStageMayEndDuringItsFrame) {
    auto kept = named("kept");
    Heard heard;
    {
        Stage stage(10, 10);
        stage.addChild(kept);
        heard.listen(*kept);
    }
    EXPECT_EQ(kept->stage(), nullptr);
    // Listeners can be added and removed while the object has no stage.
    auto handle = heard.listen(*kept);
    handle.remove();
    Stage next(10, 10);
    next.addChild(kept);
    // The name appears once: the listener from the first stage is still attached and the second
    // was removed.
    EXPECT_EQ(heard.frame(next), Names{"kept"});
    next.removeChild(kept.get());

    auto doomed = std::make_shared<Stage>(10, 10);
    auto a = named("a");
    auto b = named("b");
    doomed->addChild(a);
    doomed->addChild(b);
    // This frees the stage while its advanceTime is running. The frame must then stop without
    // touching the stage, so b hears nothing, and a outlives its parent with a null parent
    // pointer.
    a->addEventListener(DisplayObject::ENTER_FRAME, [&doomed](auto&) { doomed.reset(); });
    heard.listen(*b);
    heard.names.clear();
    doomed->advanceTime(0.1);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(heard.names, Names{});
    EXPECT_EQ(a->parent(), nullptr);
}

}  // namespace
}  // namespace platform::gpu
