/*
 * Takes a particle emitter from its XML description to the batches it draws: parsing and limits,
 * emission rate, motion, the completion event and batching. The tests that simulate parse the
 * shared description, at most adjust a field of the resulting config, and step the system by hand
 * with no clock. They seed the random generator first so that a run can be repeated.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/gpu/NullRenderBackend.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/Stage.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"

namespace platform::gpu {
namespace {

const char* kPex = R"(<particleEmitterConfig>
  <texture name="spark.png"/>
  <sourcePositionVariance x="0" y="0"/>
  <speed value="0"/>
  <particleLifeSpan value="1"/>
  <angle value="90"/>
  <angleVariance value="0"/>
  <gravity x="0" y="100"/>
  <startColor red="1" green="0.5" blue="0" alpha="1"/>
  <finishColor red="1" green="0.5" blue="0" alpha="0"/>
  <maxParticles value="10"/>
  <startParticleSize value="8"/>
  <finishParticleSize value="4"/>
  <FinishParticleSizeVariance value="0"/>
  <duration value="-1"/>
  <emitterType value="0"/>
  <blendFuncSource value="770"/>
  <blendFuncDestination value="1"/>
</particleEmitterConfig>)";

std::shared_ptr<Texture> spark() {
    return Texture::fromPixelBuffer(media::PixelBuffer(4, 4, 0xffffffff));
}

// The slack of 1e-9 absorbs the rounding that builds up in t, so 0.55 s at 0.01 takes 55 steps and
// not a 56th.
void runFor(ParticleSystem& ps, double seconds, double step = 0.01) {
    for (double t = 0; t < seconds - 1e-9; t += step)
        ps.advanceTime(step);
}

TEST(ParticleConfig, ReadsTheDescription) {
    auto c = ParticleConfig::parse(kPex);
    ASSERT_TRUE(c);
    // The description gives degrees and the config holds radians, so 90 becomes pi / 2.
    EXPECT_DOUBLE_EQ(c->angle, std::numbers::pi / 2);
    EXPECT_EQ(c->maxParticles, 10);
    EXPECT_EQ(c->gravity, (Point{0, 100}));
    EXPECT_DOUBLE_EQ(c->endSize, 4);
    EXPECT_DOUBLE_EQ(c->startColor.g, 0.5);
    EXPECT_EQ(c->blendMode, BlendMode::Add);
}

TEST(ParticleConfig, BadDescriptionsAreRefusedOrBounded) {
    runtime::LogCapture log;
    EXPECT_FALSE(ParticleConfig::parse("<particleEmitterConfig><speed value="));
    EXPECT_TRUE(log.contains("emitter description"));
    auto huge = ParticleConfig::parse(
        "<particleEmitterConfig><maxParticles value=\"1e12\"/></particleEmitterConfig>");
    ASSERT_TRUE(huge);
    // A value far beyond the range of a 32-bit int is cut to 10000, and the elements left out do
    // not make the parse fail.
    EXPECT_EQ(huge->maxParticles, 10000);
}

TEST(ParticleSystem, EmitsAtItsRateUpToItsCapacity) {
    runtime::Random::seed(7);
    ParticleSystem ps(*ParticleConfig::parse(kPex), spark());
    ps.start();
    runFor(ps, 0.55);
    EXPECT_EQ(ps.numParticles(), 5);  // ten a second
    runFor(ps, 3);
    EXPECT_EQ(ps.numParticles(), 10);  // each lives a second: never more than the capacity
}

TEST(ParticleSystem, ParticlesFallAndFade) {
    runtime::Random::seed(7);
    auto config = *ParticleConfig::parse(kPex);
    // Ten seconds of life keep the particle from dying during the measured second of its fall.
    config.lifespan = 10;
    ParticleSystem ps(config, spark());
    ps.start();
    // Steps of a millisecond stop the loop right after the first birth, so little of the fall is
    // missed; the count bounds the wait to ten seconds.
    for (int i = 0; i < 10000 && ps.numParticles() == 0; ++i)
        ps.advanceTime(0.001);
    ps.stop();  // one particle only
    runFor(ps, 1.0, 0.001);
    ASSERT_EQ(ps.numParticles(), 1);
    Rectangle b = ps.getBounds(&ps);
    // With gravity 100 the fall after one second is 100 * 1 / 2 = 50. The centre is measured
    // because the particle's size changes with age.
    EXPECT_NEAR(b.y + b.height / 2, 50, 1.5);  // y = g t² / 2
    EXPECT_FALSE(ps.isEmitting());
}

TEST(ParticleSystem, CompleteOnceWhenTheLastParticleDies) {
    runtime::Random::seed(7);
    ParticleSystem ps(*ParticleConfig::parse(kPex), spark());
    int completes = 0;
    auto h = ps.addEventListener(ParticleSystem::COMPLETE, [&](auto&) { ++completes; });
    // This duration replaces the endless -1 of the description. Particles live one second, so the
    // last is gone by about 1.5 s and the rest of the run would show a second event.
    ps.start(0.5);
    runFor(ps, 3);
    EXPECT_EQ(ps.numParticles(), 0);
    EXPECT_EQ(completes, 1);
}

TEST(ParticleSystem, AllParticlesAreOneDrawCall) {
    runtime::Random::seed(7);
    Stage stage(100, 100);
    auto ps = std::make_shared<ParticleSystem>(*ParticleConfig::parse(kPex), spark());
    stage.addChild(ps);
    ps->start();
    // Two seconds is longer than the one-second life, so the system is at its capacity of ten when
    // drawn.
    runFor(*ps, 2);
    Renderer renderer(std::make_unique<NullRenderBackend>());
    renderer.render(stage, {0, 0, 100, 100});
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    EXPECT_EQ(renderer.stats().quads, 10);
    auto& b = static_cast<NullRenderBackend&>(renderer.backend()).batches();
    EXPECT_EQ(b[0].key.blend, BlendMode::Add);
}

}  // namespace
}  // namespace platform::gpu
