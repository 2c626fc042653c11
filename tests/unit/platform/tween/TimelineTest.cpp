/*
 * Plays groups of tweens on a timeline that counts frames, and checks where the sprites stand and
 * which callbacks have run after a given number of frames. The fixture builds a staggered
 * entrance, in which each tween starts a fixed number of frames after the one before, and the
 * tests then run, reverse, seek, pause or kill it. The timeline lives as long as its owner holds
 * it, so dropping the pointer is also a way to stop it. Expected values come from the position on
 * the timeline less the start of each tween.
 */
#include "platform/tween/Timeline.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/runtime/Log.h"

using namespace platform::tween;
using tween_test::Sprite;
using tween_test::TweenFixture;

namespace {

// A length in frames, despite its name.
constexpr double kAnimSpeed = 28;

// Holds the timeline and counts its callbacks. The counters separate the end of the whole timeline
// from the return of each single tween.
struct Entrance : TweenFixture {
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::shared_ptr<Timeline> anim = Timeline::create();
    int completes = 0;
    int reverseCompletes = 0;
    int tweensBackAtStart = 0;

    // Sprites at x = 100 k, each entering from alpha 0 and 300 units to the left.
    void build(int n, double stagger, double length = kAnimSpeed) {
        // A from-tween ends at the values the sprite has when it is made, so x must be set before
        // it. The starting values are applied at once, which is why allAtStart holds before the
        // first frame.
        std::vector<std::shared_ptr<Tween>> list;
        for (int k = 0; k < n; ++k) {
            auto s = std::make_shared<Sprite>();
            s->x = 100.0 * k;
            sprites.push_back(s);
            TweenVars vars;
            vars.useFrames = true;
            vars.ease = Ease::sineOut;
            vars.onReverseComplete = [this] { ++tweensBackAtStart; };
            list.push_back(Tween::from(
                TweenTarget::of(s), length,
                {TweenProperty::field(s->alpha, 0), TweenProperty::field(s->x, s->x - 300)}, vars));
        }
        // Tween k starts at k × stagger, so the whole lasts (n - 1) × stagger + length.
        anim->addStaggered(list, stagger);
        anim->setOnComplete([this] { ++completes; });
        anim->setOnReverseComplete([this] { ++reverseCompletes; });
    }
    // Compared exactly: a finished tween must land on its end values, not near them.
    bool allAtStart() const {
        for (size_t k = 0; k < sprites.size(); ++k) {
            if (sprites[k]->alpha != 0 || sprites[k]->x != 100.0 * k - 300)
                return false;
        }
        return true;
    }
    bool allAtEnd() const {
        for (size_t k = 0; k < sprites.size(); ++k) {
            if (sprites[k]->alpha != 1 || sprites[k]->x != 100.0 * k)
                return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(Entrance, StaggeredFromTweensPlayForwardThenBackToTheirStartOnTheRightFrames) {
    struct Case {
        double stagger;
        int frames;  // (N - 1) × stagger + 28, rounded up to whole frames
    };
    // Menus stagger by 9 frames, overlays by 0.6 × 9 = 5.4.
    for (const Case& c : {Case{9, 55}, Case{5.4, 45}}) {
        // build appends, so the sprites of the previous case must go first or the checks would
        // cover them too. Replacing anim lets the old timeline go.
        sprites.clear();
        anim = Timeline::create();
        completes = reverseCompletes = 0;
        build(4, c.stagger);
        EXPECT_TRUE(allAtStart()) << c.stagger;
        // 3 × 9 + 28 = 55 and 3 × 5.4 + 28 = 44.2.
        EXPECT_NEAR(anim->duration(), 3 * c.stagger + kAnimSpeed, 1e-9);

        // Forwards, then backwards: each end is reached on the last frame and not before.
        for (bool backwards : {false, true}) {
            if (backwards)
                anim->reverse();
            // A reference, not a copy, so it shows the counter as it grows while the frames run.
            const int& ends = backwards ? reverseCompletes : completes;
            auto arrived = [&] { return backwards ? allAtStart() : allAtEnd(); };
            // With a duration of 44.2, frame 44 still falls short by 0.2 and frame 45 reaches the
            // end. Going back from 44.2 takes 45 frames for the same reason.
            loop.runFrames(c.frames - 1);
            EXPECT_EQ(ends, 0) << c.stagger << backwards;
            EXPECT_FALSE(arrived()) << c.stagger << backwards;
            loop.runFrames(1);
            EXPECT_EQ(ends, 1) << c.stagger << backwards;
            EXPECT_TRUE(arrived()) << c.stagger << backwards;
            EXPECT_EQ(anim->progress(), backwards ? 0.0 : 1.0);
        }
        anim->reverse();  // a second press while closing changes nothing
        loop.runFrames(10);
        EXPECT_EQ(reverseCompletes, 1) << c.stagger;
        EXPECT_EQ(completes, 1) << c.stagger;
        // A timeline that has finished no longer counts among the running tweens.
        EXPECT_EQ(tweens().size(), 0u);
    }
}

TEST_F(Entrance, ReversingMidwayPlaysBackFromWhereItStands) {
    build(3, 5.4);
    loop.runFrames(20);
    double midX = sprites[0]->x;
    EXPECT_GT(midX, -300);
    EXPECT_LT(midX, 0);
    anim->reverse();
    // The second call must not turn the direction round again.
    anim->reverse();
    // 20 frames forward need 20 back, so 19 are not enough and one more is.
    loop.runFrames(19);
    EXPECT_EQ(reverseCompletes, 0);
    loop.runFrames(1);
    EXPECT_EQ(reverseCompletes, 1);
    EXPECT_EQ(completes, 0);
    // The third tween starts at 2 × 5.4 = 10.8, so all three had begun by frame 20 and each
    // reports its own return.
    EXPECT_EQ(tweensBackAtStart, 3);
    EXPECT_TRUE(allAtStart());
}

TEST_F(Entrance, SeekShowsTheFrameWithoutCallbacks) {
    build(3, 9);
    anim->pause();
    anim->seek(28);
    EXPECT_EQ(anim->time(), 28);
    EXPECT_EQ(sprites[0]->alpha, 1);
    // The tweens start at 0, 9 and 18, so at 28 they have run 28, 19 and 10 of their 28 frames.
    EXPECT_NEAR(sprites[1]->alpha, Ease::sineOut(19.0 / 28), 1e-12);
    EXPECT_NEAR(sprites[2]->alpha, Ease::sineOut(10.0 / 28), 1e-12);
    anim->seek(anim->duration());
    EXPECT_TRUE(allAtEnd());
    EXPECT_EQ(completes, 0);
    // Jumping onto either end places the sprites but does not count as arriving there.
    anim->seek(0);
    EXPECT_TRUE(allAtStart());
    EXPECT_EQ(reverseCompletes, 0);
    anim->play();
    // 2 × 9 + 28 = 46 frames from the start, so playing after the seeks still completes once.
    loop.runFrames(46);
    EXPECT_EQ(completes, 1);
}

TEST_F(Entrance, PositionsAreAbsoluteOrRelativeToTheEnd) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    TweenVars vars;
    vars.useFrames = true;
    vars.ease = Ease::linear;
    vars.delay = 100;  // a timeline places its tweens; their delays do not count
    // Starts at 13.5 and ends at 55.5. The append below starts 5 before that end, at 50.5, and
    // finishes at 60.5.
    anim->add(Tween::to(TweenTarget::of(a), 42, {TweenProperty::field(a->x, 42)}, vars), 13.5);
    anim->append(Tween::to(TweenTarget::of(b), 10, {TweenProperty::field(b->x, 10)}, vars), -5);
    EXPECT_DOUBLE_EQ(anim->duration(), 60.5);
    loop.runFrames(14);
    // The ease is linear and x runs as far as the tween has frames, so x equals the frames played:
    // 14 - 13.5 = 0.5. At frame 51 that gives 51 - 13.5 = 37.5 and 51 - 50.5 = 0.5.
    EXPECT_NEAR(a->x, 0.5, 1e-9);
    loop.runFrames(37);
    EXPECT_NEAR(a->x, 37.5, 1e-9);
    EXPECT_NEAR(b->x, 0.5, 1e-9);
    loop.runFrames(10);
    EXPECT_EQ(a->x, 42);
    EXPECT_EQ(b->x, 10);
    anim->reverse();
    loop.runFrames(61);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(b->x, 0);
}

TEST_F(Entrance, CallbacksMayKillTheTimelineOrTweensOfItsTargets) {
    build(3, 9);
    // Drops the test's pointer while the timeline is still calling, so the timeline must stay
    // valid until the callback returns. Starting a new tween from inside must work as well.
    anim->setOnComplete([this] {
        anim->kill();
        anim.reset();  // the owner lets go inside the callback
        Tween::to(TweenTarget::of(sprites[0]), 5, {TweenProperty::field(sprites[0]->y, 5)},
                  TweenVars{.useFrames = true});
    });
    loop.runFrames(15);
    tweens().killTweensOf(sprites[2].get());  // it would begin at frame 18
    // Reaches frame 56, beyond the full length of 2 × 9 + 28 = 46, so the callback has run.
    loop.runFrames(41);
    EXPECT_EQ(anim, nullptr);
    EXPECT_EQ(sprites[0]->alpha, 1);
    EXPECT_EQ(sprites[2]->alpha, 0);  // killed before it began
    loop.runFrames(5);
    EXPECT_EQ(sprites[0]->y, 5);
    EXPECT_EQ(tweens().size(), 0u);
}

TEST_F(Entrance, TimelineLetGoByItsOwnerStopsWithoutCallingBack) {
    build(2, 9);
    loop.runFrames(10);
    double x = sprites[0]->x;
    anim.reset();
    // Frame 50 in all, past the length of 9 + 28 = 37, so a timeline still running would have
    // moved the sprite and completed.
    loop.runFrames(40);
    EXPECT_EQ(sprites[0]->x, x);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens().size(), 0u);
}

TEST_F(Entrance, KilledTimelineStopsWhereItStands) {
    build(2, 9);
    loop.runFrames(10);
    double x = sprites[0]->x;
    anim->kill();
    // Unlike the test above, the object is still held here; a killed timeline must ignore a
    // request to play back.
    anim->reverse();
    loop.runFrames(40);
    EXPECT_EQ(sprites[0]->x, x);
    EXPECT_EQ(completes + reverseCompletes, 0);
}

TEST_F(Entrance, RefusesATweenTimedInSeconds) {
    platform::runtime::LogCapture log;
    auto seconds = Tween::to(TweenTarget::of(sprite), 0.5, {TweenProperty::field(sprite->x, 10)},
                             {.ease = Ease::linear});
    // The timeline counts frames, so a length of 0.5 seconds has no meaning on it. Both ways of
    // adding must return false and leave the duration at 0.
    EXPECT_FALSE(anim->add(seconds, 0));
    EXPECT_FALSE(anim->append(seconds));
    EXPECT_TRUE(log.contains("refused a tween timed in seconds"));
    EXPECT_DOUBLE_EQ(anim->duration(), 0);
    // Left as it was made: it plays on the clock in seconds.
    loop.runFor(510);
    // 510 ms is just past the 0.5 seconds, so the refused tween has finished on its own.
    EXPECT_EQ(sprite->x, 10);
}
