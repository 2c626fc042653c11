/*
 * Steps a ParticleSystem through fixed frames and checks its particle counts, motion, colours and
 * completion event. emitter() supplies a plain description without variances, each test adds the
 * fields it needs, and run() advances the frames, with an optional check after each one. Most
 * tests start the system first, since nothing is emitted before that. Several then change
 * description() on the running system and expect living particles to follow, so its values cannot
 * be read just once at the start.
 */
#include "platform/gpu/particles/ParticleSystem.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/runtime/Random.h"

using namespace platform::gpu::particles;
using platform::runtime::Random;

namespace {
constexpr double kStep = 1.0 / 60.0;

// Speed and variances keep their defaults, so particles stay at the emitter unless a test adds
// motion.
EmitterDescription emitter(int32_t maxParticles, double lifespan) {
    EmitterDescription d;
    d.maxParticles = maxParticles;
    d.lifespan = lifespan;
    d.startSize = 10;
    d.startColor = {1, 1, 1, 1};
    return d;
}

// Advances in frames of 1/60 s, calling check after each.
void run(ParticleSystem& ps, double seconds, const std::function<void()>& check = {}) {
    // Rounded, not truncated: a quotient such as 29.999 would otherwise lose a frame, and with it
    // perhaps a particle.
    int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) {
        ps.advanceTime(kStep);
        if (check)
            check();
    }
}

struct ParticleFixture : ::testing::Test {
    void SetUp() override { Random::seed(7); }
};
}  // namespace

TEST_F(ParticleFixture, EmitsMaxParticlesOverLifespanEverySecond) {
    struct Case {
        int32_t maxParticles;
        double lifespan;
        double seconds;
        size_t expected;
    };
    // 20 particles over 2 seconds make 10 a second, hence 5 after half a second. A lifespan or a
    // maximum of zero emits nothing.
    const Case cases[] = {
        {20, 2.0, 1.0, 10}, {20, 2.0, 0.5, 5}, {100, 1.0, 0.5, 50},
        {5, 0.0, 1.0, 0},   {0, 1.0, 1.0, 0},
    };
    for (const auto& c : cases) {
        ParticleSystem ps(emitter(c.maxParticles, c.lifespan));
        ps.start();
        run(ps, c.seconds);
        EXPECT_EQ(ps.numParticles(), c.expected) << c.maxParticles << " over " << c.lifespan;
    }
}

TEST_F(ParticleFixture, NeverHoldsMoreThanMaxParticles) {
    auto d = emitter(10, 1.0);
    // Lives now range from 0.1 to 1.9 seconds while ten are still born each second, so long lives
    // would push the count past ten if it were not held.
    d.lifespanVariance = 0.9;
    ParticleSystem ps(d);
    ps.start();
    run(ps, 5.0, [&] { ASSERT_LE(ps.numParticles(), 10u); });
    EXPECT_GT(ps.numParticles(), 0u);

    // One step of a million seconds is worth ten million births; the limit must hold inside a
    // single step too.
    ps.advanceTime(1e6);
    EXPECT_LE(ps.numParticles(), 10u);

    ps.description().maxParticles = 3;
    // Checked from the first frame on, so the surplus goes at once instead of dying off with age.
    run(ps, 1.0, [&] { ASSERT_LE(ps.numParticles(), 3u); });
    ps.description().maxParticles = -1;
    run(ps, 0.1, [&] { ASSERT_EQ(ps.numParticles(), 0u); });
}

TEST_F(ParticleFixture, GravityPullsParticlesAlong) {
    // One particle a second, the first after a second.
    auto d = emitter(10, 10.0);
    d.emitterX = 50;
    d.emitterY = 20;
    d.gravityY = 100;
    ParticleSystem ps(d);
    ps.start();
    run(ps, 2.0);
    ASSERT_EQ(ps.numParticles(), 2u);
    // No particle has died yet, so the first entry is the oldest, about one second old: half of
    // 100 times 1² is 50.
    const auto& p = ps.particles()[0];
    EXPECT_NEAR(p.x, 50.0, 1e-9);
    // Half of g t² below the emitter, give or take the frame steps.
    EXPECT_NEAR(p.y, 20.0 + 50.0, 2.0);

    double y = p.y;
    ps.description().gravityX = -100;
    ps.description().gravityY = 0;
    run(ps, 0.5);
    // Half of 100 times 0.5² is 12.5 to the left, which shows that the new gravity also acts on
    // particles already in flight.
    EXPECT_LT(ps.particles()[0].x, 50.0 - 10.0);
    // It keeps the downward speed gained earlier, although the downward pull is gone.
    EXPECT_GT(ps.particles()[0].y, y);
}

TEST_F(ParticleFixture, NegativeRadialAccelerationPullsTowardsTheEmitter) {
    auto d = emitter(40, 2.0);
    d.speed = 60;
    // 180 degrees either way covers every direction.
    d.emitAngleVariance = 180;
    d.radialAcceleration = -200;
    ParticleSystem ps(d);
    ps.start();
    double furthest = 0;
    run(ps, 3.0, [&] {
        for (const auto& p : ps.particles())
            furthest = std::max(furthest, std::hypot(p.x, p.y));
    });
    // Thrown out at 60 a second against 200 a second², none gets far past 60² / 400 = 9
    // (frame steps add a little); unpulled they would fly 120 away.
    EXPECT_GT(furthest, 5.0);
    EXPECT_LT(furthest, 12.0);
}

TEST_F(ParticleFixture, RadialParticlesStayWithinTheMaximumRadius) {
    auto d = emitter(50, 1.0);
    d.emitterType = EmitterType::Radial;
    d.emitterX = 100;
    d.emitterY = 200;
    d.maxRadius = 50;
    d.minRadius = 10;
    d.rotatePerSecond = 90;
    d.rotatePerSecondVariance = 45;
    d.emitAngleVariance = 180;
    d.lifespanVariance = 0.5;
    ParticleSystem ps(d);
    ps.start();
    auto withinRadii = [&] {
        for (const auto& p : ps.particles()) {
            // Measured from where the emitter is now. After the move to x = -300, particles born
            // earlier must have come along to pass.
            double r = std::hypot(p.x - ps.description().emitterX, p.y - ps.description().emitterY);
            ASSERT_LE(r, 50.0 + 1e-9);
            ASSERT_GE(r, 10.0 - 1e-9);
        }
    };
    run(ps, 2.0, withinRadii);
    // Guards against a loop over no particles, which would satisfy the radius checks without
    // testing anything.
    EXPECT_GT(ps.numParticles(), 20u);
    // Moving the emitter takes the circles along.
    ps.description().emitterX = -300;
    run(ps, 0.5, withinRadii);
}

TEST_F(ParticleFixture, SizesRotationsAndColoursGoFromStartToEnd) {
    auto d = emitter(4, 2.0);
    d.startSize = 10;
    d.endSize = 30;
    d.startRotation = 0;
    d.endRotation = 180;
    d.startColor = {1, 0, 0, 1};
    d.endColor = {0, 0, 1, 0};
    ParticleSystem ps(d);
    // Scale is size over texture width. Halfway from 10 to 30 the size is 20, and 20 / 20 gives
    // the 1.0 expected below.
    ps.setTextureWidth(20);
    ps.start();
    // Two a second: the first is born at half a second and is halfway through its life.
    run(ps, 1.5);
    // Born at 0.5, 1.0 and 1.5 seconds.
    ASSERT_EQ(ps.numParticles(), 3u);
    const auto& p = ps.particles()[0];
    EXPECT_NEAR(p.scale, 1.0, 0.02);
    // The description gives degrees and the particle holds radians: half of 180 degrees is pi / 2.
    EXPECT_NEAR(p.rotation, std::numbers::pi / 2, 0.02);
    EXPECT_NEAR(p.r, 0.5, 0.01);
    EXPECT_NEAR(p.g, 0.0, 1e-9);
    EXPECT_NEAR(p.b, 0.5, 0.01);
    EXPECT_NEAR(p.a, 0.5, 0.01);
}

TEST_F(ParticleFixture, StopEndsEmissionAndClearsOnRequest) {
    ParticleSystem ps(emitter(20, 1.0));
    ps.start();
    run(ps, 0.5);
    ASSERT_EQ(ps.numParticles(), 10u);

    ps.stop();
    EXPECT_FALSE(ps.isEmitting());
    // A plain stop leaves living particles to finish their second; they are all gone after the
    // next run, at 1.6 s.
    run(ps, 0.1);
    EXPECT_LE(ps.numParticles(), 10u);
    EXPECT_GT(ps.numParticles(), 0u);
    run(ps, 1.0);
    EXPECT_EQ(ps.numParticles(), 0u);

    ps.start();
    run(ps, 0.5);
    // With true, the particles vanish at once, and the run that follows shows that none are born
    // afterwards.
    ps.stop(true);
    EXPECT_EQ(ps.numParticles(), 0u);
    run(ps, 0.5);
    EXPECT_EQ(ps.numParticles(), 0u);
}

TEST_F(ParticleFixture, CompleteFiresOnceWhenTheDurationAndTheLastLifeAreOver) {
    ParticleSystem ps(emitter(10, 1.0));
    int completes = 0;
    auto h = ps.addEventListener(ParticleSystem::COMPLETE, [&](auto&) { ++completes; });
    ps.start(0.5);
    run(ps, 0.6);
    EXPECT_FALSE(ps.isEmitting());
    // Ten a second for the 0.5 s of emission; the further 0.1 s adds none.
    EXPECT_EQ(ps.numParticles(), 5u);
    // The last particle was born at 0.5 s and lives one second.
    run(ps, 0.85);
    // At 1.45 s the last particle is still alive. The next run reaches 1.55 s, just past its end
    // at 1.5 s.
    EXPECT_EQ(completes, 0);
    run(ps, 0.1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(ps.numParticles(), 0u);
    run(ps, 3.0);
    EXPECT_EQ(completes, 1);
}

TEST_F(ParticleFixture, CompleteNeverFollowsEndlessEmissionOrAStop) {
    ParticleSystem ps(emitter(10, 0.2));
    int completes = 0;
    auto h = ps.addEventListener(ParticleSystem::COMPLETE, [&](auto&) { ++completes; });
    // Without an argument the description's duration counts, which is -1 by default and means
    // endless.
    ps.start();
    run(ps, 2.0);
    ps.start(-1);
    run(ps, 2.0);
    EXPECT_TRUE(ps.isEmitting());
    ps.start(0.5);
    run(ps, 0.1);
    // Stopped before its 0.5 s are up, so the remaining particles die out without a completion
    // event.
    ps.stop();
    run(ps, 2.0);
    EXPECT_EQ(completes, 0);
}

TEST_F(ParticleFixture, ACompleteListenerMayLetGoOfTheSystem) {
    auto ps = std::make_unique<ParticleSystem>(emitter(10, 0.5));
    bool completed = false;
    ps->addEventListener(ParticleSystem::COMPLETE, [&](auto&) {
        completed = true;
        // Destroys the system from inside its own advanceTime, which therefore must not touch its
        // members once the event is sent.
        ps.reset();
    });
    ps->start(0.2);
    // The condition on ps ends the loop as soon as the listener has reset it. Completion is due
    // near 0.7 s, and 120 frames allow two seconds.
    for (int i = 0; i < 120 && ps; ++i)
        ps->advanceTime(kStep);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(ps);
}

TEST_F(ParticleFixture, TheSameSeedGivesTheSameParticles) {
    auto d = emitter(30, 1.0);
    d.speed = 50;
    d.speedVariance = 40;
    d.emitAngleVariance = 180;
    d.lifespanVariance = 0.5;
    d.startColorVariance = {0.5, 0.5, 0.5, 0};
    auto snapshot = [&] {
        // Seeded on each call, since a second run would otherwise continue the random sequence
        // where the first left off.
        Random::seed(99);
        ParticleSystem ps(d);
        ps.start();
        run(ps, 1.5);
        // Returns a copy, so the particles outlive the local system.
        return ps.particles();
    };
    auto a = snapshot();
    auto b = snapshot();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, because the same numbers go through the same arithmetic in the same
        // order.
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].r, b[i].r);
    }
}

TEST_F(ParticleFixture, StepsThatAreNoTimeChangeNothing) {
    ParticleSystem ps(emitter(10, 1.0));
    ps.start();
    run(ps, 0.5);
    auto before = ps.numParticles();
    // Zero, a negative step, NaN and infinity are ignored, whereas a huge but finite step counts
    // as time.
    for (double s : {0.0, -1.0, std::nan(""), HUGE_VAL})
        ps.advanceTime(s);
    EXPECT_EQ(ps.numParticles(), before);
}

TEST_F(ParticleFixture, AMaximumRaisedPastTheLimitWhileRunningIsHeldToIt) {
    ParticleSystem ps(emitter(10, 1.0));
    ps.start();
    // Set directly on the running system, so the parser's cap is not involved and the system has
    // to apply the limit itself.
    ps.description().maxParticles = 10000000;
    run(ps, 2.0);
    EXPECT_EQ(ps.numParticles(), size_t(EmitterDescription::kParticleLimit));
}
