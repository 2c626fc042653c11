/*
 * Places a ParticleDisplay on a small stage and checks what reaches a recording backend, how the
 * clock drives it and when it is freed. Time comes in through the AnimationClock or a direct
 * advanceTime, and draw() then renders the stage and hands back the recorded batches. The
 * description from still() keeps particles in place for exactly one second, so their number
 * follows from elapsed time alone. Ownership is shared with the stage, so the disposal tests drop
 * their own pointer and watch through a weak one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../RecordingBackend.h"
#include "platform/gpu/anim/AnimationClock.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/particles/ParticleDisplay.h"
#include "platform/gpu/render/Renderer.h"
#include "platform/runtime/Random.h"

namespace platform::gpu::particles {
namespace {

constexpr double kStep = 1.0 / 60.0;

std::shared_ptr<Texture> blank() {
    return Texture::fromPixelBuffer(media::PixelBuffer(8, 8, 0xffffffff));
}

/// Particles that live a second and stay where they are born, at (20, 30).
EmitterDescription still(int32_t maxParticles) {
    EmitterDescription d;
    d.maxParticles = maxParticles;
    // With a life of one second, maxParticles is also the number born each second.
    d.lifespan = 1.0;
    d.startSize = d.endSize = 8;
    d.startColor = d.endColor = {1, 1, 1, 1};
    d.emitterX = 20;
    d.emitterY = 30;
    return d;
}

void run(AnimationClock& clock, double seconds) {
    // Adding 1/60 repeatedly gathers rounding error. Without the small allowance, a sum just short
    // of the target would run one frame too many.
    for (double t = 0; t < seconds - 1e-9; t += kStep)
        clock.advanceTime(kStep);
}

struct ParticleDisplayTest : testing::Test {
    void SetUp() override { runtime::Random::seed(11); }

    /// Draws the stage and returns its batches.
    const std::vector<RecordingBackend::Batch>& draw() {
        renderer.render(*stage, {0, 0, 64, 64}, true);
        // The reference points into the backend, so read it before drawing again.
        return backend->batches;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(64, 64);
    // The renderer below takes ownership; this pointer is kept only to look inside. It must be
    // declared first, because the renderer's initializer reads it.
    RecordingBackend* backend = new RecordingBackend;
    Renderer renderer{std::unique_ptr<RenderBackend>(backend)};
    AnimationClock clock;
};

TEST_F(ParticleDisplayTest, AllLiveParticlesTakeOneDrawCall) {
    // A count of 1 covers the empty display: half a second at one particle a second yields none (1
    // / 2 is 0), and then no batch may be drawn. 600 gives 300 particles, still in one batch.
    for (int32_t n : {1, 60, 600}) {
        auto ps = std::make_shared<ParticleDisplay>(still(n), blank());
        stage->addChild(ps);
        clock.add(ps);
        ps->start();
        run(clock, 0.5);
        ASSERT_EQ(ps->numParticles(), static_cast<size_t>(n / 2)) << n;
        const auto& batches = draw();
        size_t quads = 0;
        for (const auto& b : batches)
            quads += b.vertices.size() / 4;
        EXPECT_EQ(batches.size(), n / 2 ? 1u : 0u) << n;
        EXPECT_EQ(quads, ps->numParticles()) << n;
        // Taken off again so that the next round's batches hold only its own particles.
        ps->removeFromParent(true);
    }
}

TEST_F(ParticleDisplayTest, BlendFactorsOfTheDescriptionReachTheRenderState) {
    struct Case {
        BlendFactor source, destination;
        BlendFactors expected;
    };
    // Straight-alpha sources are drawn from premultiplied pixels, so their alpha factor is one.
    const Case cases[] = {
        {BlendFactor::SourceAlpha, BlendFactor::One, {1, 1}},
        {BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha, {1, 0x0303}},
        {BlendFactor::DestinationColor, BlendFactor::DestinationAlpha, {0x0306, 0x0304}},
        {BlendFactor::Zero, BlendFactor::OneMinusSourceColor, {0, 0x0301}},
    };
    for (const auto& c : cases) {
        EmitterDescription d = still(10);
        d.blendFactorSource = c.source;
        d.blendFactorDestination = c.destination;
        auto ps = std::make_shared<ParticleDisplay>(d, blank());
        stage->addChild(ps);
        // Drawn after the particles, it keeps its own blend mode.
        stage->addChild(std::make_shared<Image>(ps->texture()));
        ps->start();
        // Ten a second for half a second gives five particles. Without any, the display would add
        // no batch and the count below would be one.
        ps->advanceTime(0.5);
        const auto& batches = draw();
        ASSERT_EQ(batches.size(), 2u);
        EXPECT_EQ(batches[0].key.factors, c.expected);
        // The image shares the texture but carries no factors of its own, so it cannot join the
        // particles' batch.
        EXPECT_EQ(batches[1].key.factors, std::nullopt);
        stage->removeChildren(0, -1, true);
    }
}

TEST_F(ParticleDisplayTest, TheClockMovesItAndCompletionIsPassedOn) {
    auto ps = std::make_shared<ParticleDisplay>(still(20), blank());
    stage->addChild(ps);
    clock.add(ps);
    int completes = 0;
    auto h = ps->addEventListener(ParticleDisplay::COMPLETE, [&](events::Event&) { ++completes; });
    ps->start(0.5);
    // Drawn once before time passes, so that the redraw wanted below stems from the particles and
    // not from the new stage.
    draw();
    run(clock, 0.5);
    EXPECT_EQ(ps->numParticles(), 10u);
    EXPECT_TRUE(stage->requiresRedraw());
    Rectangle bounds = ps->getBounds(stage.get());
    // An 8 point particle centred on x = 20 spans 16 to 24.
    EXPECT_LE(bounds.x, 20 - 4);
    EXPECT_GE(bounds.right(), 20 + 4);
    // Emission ends at 0.5 s and the last particle lives one second more, so everything is over at
    // 1.5 s.
    run(clock, 1.0);
    EXPECT_EQ(ps->numParticles(), 0u);
    EXPECT_EQ(completes, 1);
    // Completion does not take it off the clock, so it can be started again.
    EXPECT_TRUE(clock.contains(ps.get()));
    EXPECT_EQ(ps->getBounds(nullptr), (Rectangle{20, 30, 0, 0}));
}

TEST_F(ParticleDisplayTest, DisposalClearsItAndLeavesTheClock) {
    auto ps = std::make_shared<ParticleDisplay>(still(20), blank());
    stage->addChild(ps);
    clock.add(ps);
    ps->start();
    run(clock, 0.5);
    std::weak_ptr<ParticleDisplay> weak = ps;
    ps->removeFromParent(true);
    EXPECT_EQ(ps->numParticles(), 0u);
    ps.reset();
    // The clock is checked after one more step, which gives it the chance to shed the entry.
    clock.advanceTime(kStep);
    EXPECT_EQ(clock.size(), 0u);
    EXPECT_TRUE(weak.expired());
}

TEST_F(ParticleDisplayTest, ACompletionListenerMayLetGoOfIt) {
    auto ps = std::make_shared<ParticleDisplay>(still(20), blank());
    stage->addChild(ps);
    clock.add(ps);
    // A raw pointer, because a listener holding a shared one would keep its own display alive.
    ParticleDisplay* raw = ps.get();
    // Dropped by its parent, it leaves the clock without being taken off it.
    auto h = ps->addEventListener(ParticleDisplay::COMPLETE,
                                  [&](events::Event&) { raw->removeFromParent(true); });
    std::weak_ptr<ParticleDisplay> weak = ps;
    ps->start(0.1);
    // From here the test holds no owner, so the listener lets go of the display while its own
    // advanceTime is still running.
    ps.reset();
    run(clock, 1.5);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(clock.size(), 0u);
}

}  // namespace
}  // namespace platform::gpu::particles
