/*
 * Runs tweens on a virtual loop and checks the values they write, the callbacks they make and
 * whether they leave the clock afterwards. Tests that need exact steps count in frames with a
 * linear ease, so a value after n frames is a plain fraction of the range. The later tests cover
 * the ways a tween stops early: by a kill, by its key, or because its target has gone.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"

using namespace platform::tween;
using tween_test::Sprite;
using tween_test::TweenFixture;

namespace {

// Progress under these vars is frames run divided by duration: on frame 3 of 10, a tween from 0 to
// 100 writes 30. Each call returns a fresh object, so a test can add callbacks or repeats for its
// own tween alone.
TweenVars linearFrames() {
    TweenVars v;
    v.useFrames = true;
    v.ease = Ease::linear;
    return v;
}

}  // namespace

TEST_F(TweenFixture, ToTweenInSecondsRunsFromTheCurrentValueToTheEnd) {
    sprite->x = 20;
    int completes = 0;
    TweenVars vars;
    vars.ease = Ease::linear;
    vars.onComplete = [&] { ++completes; };
    Tween::to(TweenTarget::of(sprite), 0.5, {TweenProperty::field(sprite->x, 120)}, vars);
    // Half of the way from 20 to 120 is 70. One frame moves x by about 3.33, so the tolerance of
    // 3.5 allows for being a frame off.
    loop.runFor(250);
    EXPECT_NEAR(sprite->x, 70, 3.5);
    EXPECT_EQ(completes, 0);
    loop.runFor(260);
    EXPECT_EQ(sprite->x, 120);
    EXPECT_EQ(completes, 1);
    // Another 500 ms after the end shows that onComplete is not called again.
    loop.runFor(500);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens().size(), 0u);
}

TEST_F(TweenFixture, FromTweenSetsItsStartAtOnceAndRunsBackToTheValuesItFound) {
    sprite->alpha = 0.8;
    sprite->y = 50;
    // The values found now, 0.8 and 50, become the end, and the values given are written during
    // this call, before any frame runs.
    Tween::from(TweenTarget::of(sprite), 0.5,
                {TweenProperty::field(sprite->alpha, 0), TweenProperty::field(sprite->y, -10)});
    EXPECT_EQ(sprite->alpha, 0);
    EXPECT_EQ(sprite->y, -10);
    loop.runFor(250);
    EXPECT_GT(sprite->alpha, 0.5);  // the default ease (quad out) is past half at half time
    loop.runFor(260);
    EXPECT_EQ(sprite->alpha, 0.8);
    EXPECT_EQ(sprite->y, 50);
}

TEST_F(TweenFixture, TweensOfNoLengthEndOnTheirFirstFrame) {
    // Zero, negative and NaN durations all count as no length.
    for (double duration : {0.0, -3.0, std::nan("")}) {
        auto s = std::make_shared<Sprite>();
        int completes = 0;
        // A repeat of -1 runs without end on a tween that has length, but must not keep one of no
        // length alive. Both tweens below use this callback, hence the expected count of 2.
        TweenVars vars{.repeat = -1, .onComplete = [&] { ++completes; }};
        Tween::to(TweenTarget::of(s), duration, {TweenProperty::field(s->x, 7)}, vars);
        Tween::from(TweenTarget::of(s), duration, {TweenProperty::field(s->alpha, 0)}, vars);
        EXPECT_EQ(s->alpha, 0);
        loop.runFrames(1);
        EXPECT_EQ(s->x, 7) << duration;
        EXPECT_EQ(s->alpha, 1) << duration;
        EXPECT_EQ(completes, 2) << duration;
        EXPECT_EQ(tweens().size(), 0u) << duration;
    }
}

TEST_F(TweenFixture, RepeatsAndYoyoEndWhereTheLastCycleEnds) {
    // At frame 15 the second cycle is half done, so x is 5 with or without yoyo, and only the end
    // value tells them apart: one yoyo repeat runs 0 to 10 and back to 0, two end at 10. Without
    // repeats the tween ended on frame 10 and x stays there.
    struct Case {
        int repeat;
        bool yoyo;
        double atFrame15;
        double atEnd;
    };
    // 10 frames per cycle, x from 0 to 10; 13 repeats with yoyo is the 14-leg hint wobble.
    const std::vector<Case> cases = {
        {0, false, 10, 10}, {1, false, 5, 10}, {1, true, 5, 0}, {2, true, 5, 10}, {13, true, 5, 0},
    };
    for (const auto& c : cases) {
        auto s = std::make_shared<Sprite>();
        std::vector<int> completedAt;
        // Declared outside the loop and captured by reference, so onComplete records the frame on
        // which it was called.
        int frame = 0;
        auto vars = linearFrames();
        vars.repeat = c.repeat;
        vars.yoyo = c.yoyo;
        vars.onComplete = [&] { completedAt.push_back(frame); };
        Tween::to(TweenTarget::of(s), 10, {TweenProperty::field(s->x, 10)}, vars);
        // The first run counts as well as the repeats: 13 repeats of 10 frames end on frame 140.
        // The loop goes five frames further to catch a late or second completion.
        int last = 10 * (c.repeat + 1);
        for (frame = 1; frame <= last + 5; ++frame) {
            loop.runFrames(1);
            if (frame == 15) {
                EXPECT_NEAR(s->x, c.atFrame15, 1e-9) << c.repeat << c.yoyo;
            }
        }
        EXPECT_EQ(completedAt, std::vector<int>{last}) << c.repeat << c.yoyo;
        EXPECT_EQ(s->x, c.atEnd) << c.repeat << c.yoyo;
    }
}

TEST_F(TweenFixture, RepeatForeverRunsUntilKilled) {
    auto vars = linearFrames();
    vars.repeat = -1;
    vars.yoyo = true;
    auto t = Tween::to(TweenTarget::of(sprite), 10, {TweenProperty::field(sprite->x, 10)}, vars);
    // 1005 frames are 100 full legs and half of the next. That leg runs upward, as an even number
    // of legs came before it, so x is at 5.
    loop.runFrames(1005);
    EXPECT_NEAR(sprite->x, 5, 1e-9);
    EXPECT_EQ(tweens().size(), 1u);
    t->kill();
    loop.runFrames(1);
    EXPECT_EQ(sprite->x, 5);
    EXPECT_EQ(tweens().size(), 0u);
}

TEST_F(TweenFixture, DelayHoldsTheStartAndTheStartCallback) {
    std::vector<std::string> calls;
    auto vars = linearFrames();
    // With useFrames the delay is in frames too. Frames 1 to 5 wait, frame 6 takes the first step
    // and calls onStart, and frame 15 completes.
    vars.delay = 5;
    vars.onStart = [&] { calls.push_back("start"); };
    vars.onComplete = [&] { calls.push_back("complete"); };
    Tween::to(TweenTarget::of(sprite), 10, {TweenProperty::field(sprite->x, 100)}, vars);
    auto fromVars = linearFrames();
    fromVars.delay = 5;
    Tween::from(TweenTarget::of(sprite), 10, {TweenProperty::field(sprite->alpha, 0)}, fromVars);
    loop.runFrames(5);
    EXPECT_EQ(sprite->x, 0);
    EXPECT_EQ(sprite->alpha, 0);  // a from-tween shows its start through its delay
    EXPECT_TRUE(calls.empty());
    loop.runFrames(1);
    EXPECT_NEAR(sprite->x, 10, 1e-9);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    loop.runFrames(9);
    EXPECT_EQ(sprite->x, 100);
    EXPECT_EQ(sprite->alpha, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenFixture, CallbacksMayKillTheirOwnTweensAndStartOthers) {
    auto other = std::make_shared<Sprite>();
    int completes = 0;
    auto vars = linearFrames();
    // Both sprite tweens carry this callback and share the sprite as their key, so one call kills
    // both. The x tween was made first and reaches 30 on frame 3 before the y tween takes its
    // third step, which leaves y at 20.
    vars.onUpdate = [&] {
        if (sprite->x >= 30)
            tweens().killTweensOf(sprite.get());
    };
    vars.onComplete = [&] { ++completes; };
    Tween::to(TweenTarget::of(sprite), 10, {TweenProperty::field(sprite->x, 100)}, vars);
    Tween::to(TweenTarget::of(sprite), 10, {TweenProperty::field(sprite->y, 100)}, vars);
    auto chain = linearFrames();
    chain.onComplete = [&] {
        // Starting a tween from a callback: it waits for the next frame.
        Tween::to(TweenTarget::of(other), 2, {TweenProperty::field(other->y, 10)}, linearFrames());
        // The kill reaches the y tween made just above even though it has not run yet, while the x
        // tween made after it is untouched.
        tweens().killTweensOf(other.get());
        Tween::to(TweenTarget::of(other), 2, {TweenProperty::field(other->x, 10)}, linearFrames());
    };
    // With no properties the tween serves as a timer that calls its onComplete on frame 3.
    Tween::to(TweenTarget::of(other), 3, {}, chain);
    loop.runFrames(3);
    EXPECT_EQ(sprite->x, 30);
    EXPECT_EQ(sprite->y, 20);  // killed inside the first tween's callback of the same frame
    EXPECT_EQ(other->x, 0);
    loop.runFrames(10);
    EXPECT_EQ(sprite->x, 30);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(other->x, 10);
    EXPECT_EQ(other->y, 0);
    EXPECT_EQ(tweens().size(), 0u);
}

TEST_F(TweenFixture, TweenOfAGoneTargetEndsQuietly) {
    int sets = 0;
    int callbacks = 0;
    Sprite* raw = sprite.get();
    // The raw pointer does not keep the sprite alive, so neither function may be called once the
    // target is gone; sets would show a late write.
    TweenProperty viaRawPointer{[raw] { return raw->x; },
                                [raw, &sets](double v) {
                                    raw->x = v;
                                    ++sets;
                                },
                                100};
    auto vars = linearFrames();
    vars.onUpdate = [&] { ++callbacks; };
    vars.onComplete = [&] { ++callbacks; };
    Tween::to(TweenTarget::of(sprite), 10, {viaRawPointer}, vars);
    loop.runFrames(3);
    EXPECT_EQ(sets, 3);
    sprite.reset();
    loop.runFrames(20);
    EXPECT_EQ(sets, 3);
    // Three onUpdate calls from the three live frames, and no onComplete for a tween whose target
    // went away.
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(tweens().size(), 0u);
}

TEST_F(TweenFixture, WatchedTokenAndOwnedTargetsAreKilledByKey) {
    struct Owner {
        double volume = 1.0;
        // Shares its owner's lifetime, which lets a tween watch an object that is not itself held
        // by a shared pointer.
        std::shared_ptr<char> alive = std::make_shared<char>();
    };
    auto owner = std::make_unique<Owner>();
    Tween::to(TweenTarget::watched(owner.get(), owner->alive), 10,
              {TweenProperty::field(owner->volume, 0)}, linearFrames());
    Tween::to(TweenTarget::owned(sprite.get()), 10, {TweenProperty::field(sprite->x, 10)},
              linearFrames());
    loop.runFrames(2);
    EXPECT_NEAR(owner->volume, 0.8, 1e-9);
    // Destroying the owner releases the token, and that alone ends its tween. The sprite's tween
    // has no token to watch and is ended by key on the next line.
    owner.reset();
    tweens().killTweensOf(sprite.get());
    loop.runFrames(20);
    EXPECT_NEAR(sprite->x, 2, 1e-9);
    EXPECT_EQ(tweens().size(), 0u);
}

// A display object as target binds the tween to it: it waits off the stage and ends quietly
// when the object is disposed; an unbound tween of another runs on regardless.
TEST_F(TweenFixture, TweenOfADisplayObjectIsBoundToItUnlessUnbound) {
    platform::gpu::Stage stage(100, 100);
    auto bound = std::make_shared<platform::gpu::Quad>(1, 1);
    auto loose = std::make_shared<platform::gpu::Quad>(1, 1);
    stage.addChild(bound);
    int completes = 0;
    // Both functions hold the quad by shared pointer, so it stays alive throughout and the bound
    // tween has to end through dispose(), not through a lost target.
    auto xOf = [](const std::shared_ptr<platform::gpu::Quad>& q) {
        return TweenProperty{[q] { return q->x(); }, [q](double v) { q->setX(v); }, 10};
    };
    Tween::to(TweenTarget::of(bound), 10, {xOf(bound)},
              {.useFrames = true, .ease = Ease::linear, .onComplete = [&] { ++completes; }});
    Tween::to(TweenTarget::of(loose).unbound(), 10, {xOf(loose)},
              {.useFrames = true, .ease = Ease::linear});
    loop.runFrames(2);
    // The returned pointer is kept so that the same quad can go back on the stage. Its tween steps
    // for 2 frames, waits for 3 and steps for 2 more, reaching 4, while the loose one counts all
    // of them.
    auto kept = stage.removeChild(bound.get());
    loop.runFrames(3);
    EXPECT_NEAR(bound->x(), 2, 1e-9) << "off the stage it waits";
    EXPECT_NEAR(loose->x(), 5, 1e-9);
    stage.addChild(kept);
    loop.runFrames(2);
    EXPECT_NEAR(bound->x(), 4, 1e-9);
    bound->dispose();
    // Ten more frames also carry the loose tween past its tenth, so a size of 0 covers both.
    loop.runFrames(10);
    EXPECT_NEAR(bound->x(), 4, 1e-9);
    EXPECT_EQ(completes, 0) << "disposed, it ends quietly";
    EXPECT_EQ(tweens().size(), 0u);
}
