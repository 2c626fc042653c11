/*
 * Drives delayed calls, tweens, nested clocks and frame clips by advancing a clock by hand, then
 * checks what ran and what is still scheduled. Finished entries leave the clock, so its size shows
 * whether anything lingers. Entries bound to a display object move only while that object is on a
 * stage, which is why most tween tests put a quad on one first. Several tests change or destroy
 * the clock, the target or other entries during an advance or between two of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpu/anim/AnimationClock.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/anim/FrameClip.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"
#include "platform/runtime/Log.h"

namespace platform::gpu {
namespace {

/// A quad on a stage: tweens and delayed calls bound to a display object run only there.
std::shared_ptr<Quad> quadOn(Stage& stage, double size = 10) {
    auto q = std::make_shared<Quad>(size, size);
    stage.addChild(q);
    return q;
}

TEST(DelayedCall, FiresAtItsTimeWithArguments) {
    AnimationClock clock;
    std::vector<std::string> calls;
    clock.delayedCallWith(
        0.5, [&](const std::string& s, int n) { calls.push_back(s + std::to_string(n)); },
        std::string("a"), 1);
    clock.advanceTime(0.4);
    EXPECT_TRUE(calls.empty());
    // The total reaches 0.5 here, and a call is due at its time, not only after it.
    clock.advanceTime(0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"a1"});
    EXPECT_EQ(clock.size(), 0u);
}

TEST(DelayedCall, RepeatsAndCatchesUpInOneLongFrame) {
    AnimationClock clock;
    int n = 0;
    // The count is the total number of calls, not the extra ones: ten periods fit into the second
    // below, yet it runs three times.
    clock.delayedCall([&] { ++n; }, 0.1)->setRepeatCount(3);
    clock.advanceTime(1.0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(clock.size(), 0u);

    int forever = 0;
    // A repeat count of 0 means without end.
    clock.delayedCall([&] { ++forever; }, 0)->setRepeatCount(0);
    clock.advanceTime(0.016);
    clock.advanceTime(0.016);
    EXPECT_EQ(forever, 2);  // a zero delay calls once a frame, never spins
}

TEST(DelayedCall, GoneOwnerDropsTheCall) {
    AnimationClock clock;
    int n = 0;
    auto owner = std::make_shared<int>(0);
    clock.delayedCall([&] { ++n; }, 0.1, owner);
    // The clock does not keep the owner alive, so this reset ends the call before it is due.
    owner.reset();
    clock.advanceTime(0.2);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(clock.size(), 0u);
}

// One owner, three calls: bound by default, unbound on request, and one on a plain owner.
TEST(DelayedCall, BoundToADisplayObjectWaitsOffStageAndEndsWhenItIsDisposed) {
    Stage stage(100, 100);
    AnimationClock clock;
    auto q = quadOn(stage);
    int bound = 0, unbound = 0;
    clock.delayedCall([&] { ++bound; }, 0.25, q)->setRepeatCount(0);
    // Both calls have the same owner and period, so any difference in their counts comes from the
    // binding alone.
    clock.delayedCall([&] { ++unbound; }, 0.25, q)->unbind().setRepeatCount(0);
    clock.advanceTime(0.25);
    EXPECT_EQ(bound, 1);
    auto keep = stage.removeChild(q.get());
    // Three periods pass off the stage: the unbound call goes from 1 to 4 while the bound one
    // stays at 1.
    clock.advanceTime(0.75);
    EXPECT_EQ(bound, 1) << "off the stage it waits";
    EXPECT_EQ(unbound, 4);
    stage.addChild(keep);
    // Time spent off the stage is not made up. One more period gives one more call, so the count
    // is 2 and not 5.
    clock.advanceTime(0.25);
    EXPECT_EQ(bound, 2);
    // The test still holds the quad through q and keep, so it is disposal that ends the call here,
    // not destruction.
    q->removeFromParent(true);
    clock.advanceTime(0.25);
    EXPECT_EQ(bound, 2) << "disposed, it ends quietly";
    // The endless unbound call is the one left, since disposal of its owner does not end it.
    EXPECT_EQ(clock.size(), 1u);
}

TEST(AnimationClock, GroupsPurgeOnlyTheirOwnEntries) {
    AnimationClock clock;
    int mine = 0, theirs = 0, loose = 0;
    auto g = clock.createGroup();
    auto h = clock.createGroup();
    // The empty third argument means no owner; the fourth puts the call in a group.
    clock.delayedCall([&] { ++mine; }, 0.1, {}, g);
    clock.delayedCall([&] { ++theirs; }, 0.1, {}, h);
    clock.delayedCall([&] { ++loose; }, 0.1);
    clock.purgeGroup(g);
    clock.advanceTime(0.1);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 1);
    EXPECT_EQ(loose, 1);
}

TEST(AnimationClock, ScopedGroupPurgesWhenItGoesAndMayOutliveTheClock) {
    AnimationClock clock;
    int n = 0;
    {
        // The inner block ends the group's life before its call is due, and its destructor takes
        // that call off the clock.
        ClockGroup group(clock);
        group.delayedCall([&] { ++n; }, 0.1);
        EXPECT_EQ(clock.size(), 1u);
    }
    EXPECT_EQ(clock.size(), 0u);

    auto shortLived = std::make_unique<AnimationClock>();
    ClockGroup orphan(*shortLived);
    // The group notices that its clock has gone: it reports a null clock and schedules nothing,
    // returning null, so callers must be ready for that.
    shortLived.reset();
    EXPECT_EQ(orphan.clock(), nullptr);
    EXPECT_EQ(orphan.delayedCall([] {}, 1), nullptr);
}

TEST(AnimationClock, ChangesDuringAnAdvance) {
    AnimationClock clock;
    std::vector<std::string> log;
    // Declared ahead of the first call because that callback captures it by reference, and it is
    // filled in only after the callback has been made.
    std::shared_ptr<DelayedCall> second;
    clock.delayedCall(
        [&] {
            log.push_back("first");
            clock.remove(second.get());
            clock.delayedCall([&] { log.push_back("added"); }, 0);
        },
        0);
    second = clock.delayedCall([&] { log.push_back("second"); }, 0);
    clock.advanceTime(0.1);
    // An entry removed by an earlier callback no longer runs in the same advance. One added by a
    // callback waits for the next advance, even with a delay of zero.
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    clock.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));

    // A purge from inside a callback also drops the entries still waiting in the current advance,
    // so the log stays at two.
    clock.delayedCall([&] { clock.purge(); }, 0);
    clock.delayedCall([&] { log.push_back("purged"); }, 0);
    clock.advanceTime(0.1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(clock.size(), 0u);
}

TEST(AnimationClock, ClockDestroyedByItsOwnCallback) {
    auto clock = std::make_unique<AnimationClock>();
    bool later = false;
    // The callback destroys the clock while advanceTime is still on the stack. After each callback
    // the advance must therefore find out whether the clock still exists before it touches its
    // entries.
    clock->delayedCall([&] { clock.reset(); }, 0);
    clock->delayedCall([&] { later = true; }, 0);
    clock->advanceTime(0.1);
    EXPECT_FALSE(clock);
    EXPECT_FALSE(later);
}

TEST(AnimationClock, NestedAndSeparateClocks) {
    AnimationClock main, child, separate;
    int a = 0, b = 0;
    child.delayedCall([&] { ++a; }, 0.5);
    separate.delayedCall([&] { ++b; }, 0.5);
    // The child lives on the stack, so the shared pointer gets a deleter that does nothing.
    auto shared = std::shared_ptr<AnimationClock>(&child, [](AnimationClock*) {});
    main.add(shared);
    main.advanceTime(0.5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // advanced by its owner only
    // Locals are destroyed in reverse order, child before main, so the child is taken out while it
    // still exists.
    main.remove(&child);
}

TEST(Tween, MovesNamedPropertiesAndCompletesOnce) {
    Stage stage(100, 100);
    AnimationClock clock;
    auto q = quadOn(stage, 10);
    int completed = 0, updates = 0;
    clock.tween(q, 1.0, Easing::LINEAR, {{"x", 100}, {"alpha", 0}})
        ->onUpdate([&] { ++updates; })
        .onComplete([&] { ++completed; });
    // A quarter of the way, x has gone from 0 to 25 and alpha from 1 to 0.75.
    clock.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(q->x(), 25);
    EXPECT_DOUBLE_EQ(q->alpha(), 0.75);
    clock.advanceTime(0.75);
    // The tween has left the clock by now, so this advance adds neither an update nor a second
    // completion.
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(q->x(), 100);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(clock.size(), 0u);
}

TEST(Tween, StartValuesAreTakenWhenItStarts) {
    Stage stage(100, 100);
    AnimationClock clock;
    auto q = quadOn(stage, 10);
    auto t = clock.tween(q, 1.0, Easing::LINEAR, {{"x", 10}});
    t->setDelay(0.5);
    q->setX(-10);  // after the tween was made, before it starts
    // This uses up the delay exactly, so the tween stands at its start value.
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(q->x(), -10);
    clock.advanceTime(0.5);
    // Halfway from -10 to 10 is 0. A start value taken when the tween was made would give 5.
    EXPECT_DOUBLE_EQ(q->x(), 0);
}

TEST(Tween, RepeatsInReverse) {
    AnimationClock clock;
    double value = 0;
    auto owner = std::make_shared<int>(0);
    auto t = std::make_shared<Tween>(owner, 1.0);
    // The getter supplies the start value and the setter receives each new one. The owner is a
    // plain object, so no stage is needed.
    t->animate([&] { return value; }, [&](double v) { value = v; }, 10)
        .setRepeatCount(2)
        .setReverse(true);
    clock.add(t);
    clock.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(value, 10);
    clock.advanceTime(0.25);
    // The second pass runs from 10 back to 0, so a quarter of it gives 10 - 2.5 = 7.5.
    EXPECT_DOUBLE_EQ(value, 7.5);
    // Only 0.75 s of the pass is left; the surplus does not carry the value past 0.
    clock.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(value, 0);
    EXPECT_TRUE(t->isComplete());
}

TEST(Tween, DestroyedTargetEndsQuietly) {
    Stage stage(100, 100);
    AnimationClock clock;
    auto q = quadOn(stage, 10);
    bool completed = false;
    clock.tween(q, 1.0, Easing::EASE_OUT, {{"y", 50}})->onComplete([&] { completed = true; });
    clock.advanceTime(0.5);
    stage.removeChildren();
    q.reset();
    clock.advanceTime(1.0);
    // Losing the target is not completion: the tween leaves the clock without calling back.
    EXPECT_FALSE(completed);
    EXPECT_EQ(clock.size(), 0u);
}

TEST(Tween, BoundToItsDisplayObjectUnlessUnbound) {
    Stage stage(100, 100);
    AnimationClock clock;
    auto a = quadOn(stage);
    auto b = quadOn(stage);
    bool aCompleted = false;
    clock.tween(a, 1.0, Easing::LINEAR, {{"x", 100}})->onComplete([&] { aCompleted = true; });
    clock.tween(b, 1.0, Easing::LINEAR, {{"x", 100}})->unbind();
    clock.advanceTime(0.25);
    auto keepA = stage.removeChild(a.get());
    auto keepB = stage.removeChild(b.get());
    clock.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(a->x(), 25) << "off the stage a bound tween waits";
    EXPECT_DOUBLE_EQ(b->x(), 50);
    stage.addChild(keepA);
    // The tween goes on from 25, where it paused, and the missed quarter second is not caught up.
    clock.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(a->x(), 50);
    a->dispose();
    // Long enough for b's tween to finish, so the empty clock below shows that the tween of a was
    // dropped as well.
    clock.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(a->x(), 50);
    EXPECT_FALSE(aCompleted) << "disposed, it ends quietly";
    EXPECT_EQ(clock.size(), 0u);
}

TEST(AnimationClock, DroppedDisplayObjectsLeaveTheClock) {
    Stage stage(100, 100);
    AnimationClock clock;
    auto atlas = Texture::fromPixelBuffer(media::PixelBuffer(4, 4, 0xffffffff));
    auto clip = std::make_shared<FrameClip>(std::vector<std::shared_ptr<Texture>>{atlas}, 10);
    // A weak pointer watches the clip without keeping it alive.
    std::weak_ptr<FrameClip> watch = clip;
    stage.addChild(clip);
    clock.add(clip);
    clip.reset();
    clock.advanceTime(0.1);
    EXPECT_EQ(clock.size(), 1u) << "its parent still holds it";
    stage.removeChildren();
    EXPECT_TRUE(watch.expired());
    // The clip is already out of the count before the clock advances again, and the advance that
    // follows must cope with its absence.
    EXPECT_EQ(clock.size(), 0u);
    clock.advanceTime(0.1);
}

TEST(Tween, RemoveTweensOfOneTarget) {
    Stage stage(100, 100);
    AnimationClock clock;
    auto a = quadOn(stage, 1);
    auto b = quadOn(stage, 1);
    // Two tweens share the target a, so the single removal below has to clear both and leave only
    // that of b.
    clock.tween(a, 1, Easing::LINEAR, {{"x", 1}});
    clock.tween(a, 1, Easing::LINEAR, {{"y", 1}});
    clock.tween(b, 1, Easing::LINEAR, {{"x", 1}});
    // A target named through a base-class pointer is the same object.
    clock.removeTweens(std::static_pointer_cast<DisplayObject>(a));
    EXPECT_FALSE(clock.containsTweens(a));
    EXPECT_TRUE(clock.containsTweens(b));
    EXPECT_EQ(clock.size(), 1u);
}

TEST(Tween, ZeroLengthTweenEndsAtOnceEvenWhenRepeating) {
    Stage stage(100, 100);
    AnimationClock clock;
    auto q = quadOn(stage, 1);
    int done = 0;
    // An endless repeat of a pass without length could spin forever, so such a tween ends after
    // one pass and completes once.
    clock.tween(q, 0, Easing::LINEAR, {{"x", 5}})->setRepeatCount(0).onComplete([&] { ++done; });
    clock.advanceTime(0.016);
    EXPECT_DOUBLE_EQ(q->x(), 5);
    EXPECT_EQ(done, 1);
}

TEST(Tween, UnknownNamesAreLogged) {
    runtime::LogCapture log;
    auto q = std::make_shared<Quad>(1, 1);
    // An unknown easing name or property is logged and does not throw.
    Tween t(q, 1, "wobbly");
    t.animate("colour", 3);
    EXPECT_TRUE(log.contains("wobbly"));
    EXPECT_TRUE(log.contains("colour"));
}

TEST(Easing, EveryNamedCurveStartsAtZeroAndEndsAtOne) {
    for (const char* name :
         {Easing::LINEAR, Easing::EASE_IN, Easing::EASE_OUT, Easing::EASE_IN_OUT,
          Easing::EASE_OUT_IN, Easing::EASE_IN_BACK, Easing::EASE_OUT_BACK,
          Easing::EASE_IN_OUT_BACK, Easing::EASE_OUT_IN_BACK, Easing::EASE_IN_ELASTIC,
          Easing::EASE_OUT_ELASTIC, Easing::EASE_IN_OUT_ELASTIC, Easing::EASE_OUT_IN_ELASTIC,
          Easing::EASE_IN_BOUNCE, Easing::EASE_OUT_BOUNCE, Easing::EASE_IN_OUT_BOUNCE,
          Easing::EASE_OUT_IN_BOUNCE}) {
        auto f = Easing::get(name);
        EXPECT_NEAR(f(0), 0, 1e-9) << name;
        EXPECT_NEAR(f(1), 1, 1e-9) << name;
        std::string n = name;
        // The combined curves are picked out by the text of their names, so a new one is checked
        // at its middle only if its name contains one of these parts.
        if (n.find("InOut") != n.npos || n.find("OutIn") != n.npos) {
            EXPECT_NEAR(f(0.5), 0.5, 1e-9) << name;  // the halves meet in the middle
        }
    }
    EXPECT_GT(Easing::get(Easing::EASE_OUT_BACK)(0.7), 1.0);  // overshoots
    EXPECT_LT(Easing::get(Easing::EASE_IN_BACK)(0.2), 0.0);
    // The curve is cubic: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_DOUBLE_EQ(Easing::get(Easing::EASE_IN)(0.5), 0.125);
    // The first half is the ease-in curve at half scale: 0.25 maps to 0.5 on it, giving 0.125 / 2
    // = 0.0625.
    EXPECT_DOUBLE_EQ(Easing::get(Easing::EASE_IN_OUT)(0.25), 0.0625);
}

}  // namespace
}  // namespace platform::gpu
