#include <gtest/gtest.h>

#include <memory>

#include "fakes/gl/OffscreenGlContext.h"
#include "fakes/gl/PictureCheck.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/particles/ParticleDisplay.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/Renderer.h"

namespace platform::gpu::particles {
namespace {

/// An 8 x 8 texture: a white 6 x 6 square in a clear border, so that turns show.
std::shared_ptr<Texture> square() {
    media::PixelBuffer px(8, 8);
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x)
            px.setPixel32(x, y, 0xffffffff);
    return Texture::fromPixelBuffer(std::move(px));
}

/// Five particles a second fly right from (8, 32) at 48 points a second, for a second each,
/// shrinking from 16 to 4 points, turning a quarter and going from red to half-clear blue.
/// Without variances nothing is random.
EmitterDescription stream() {
    EmitterDescription d;
    d.maxParticles = 5;
    d.lifespan = 1;
    d.emitterX = 8;
    d.emitterY = 32;
    d.speed = 48;
    d.startSize = 16;
    d.endSize = 4;
    d.endRotation = 90;
    d.startColor = {1, 0, 0, 1};
    d.endColor = {0, 0, 1, 0.5};
    d.blendFactorSource = BlendFactor::SourceAlpha;
    d.blendFactorDestination = BlendFactor::One;
    return d;
}

TEST(ParticlePixels, AStreamOfAddedParticles) {
    fakes::gl::OffscreenGlContext gl(64, 64);
    ASSERT_TRUE(gl.ok()) << gl.error();
    Stage stage(64, 64, 0x202020);
    Renderer renderer(std::make_unique<GlRenderBackend>());
    auto ps = std::make_shared<ParticleDisplay>(stream(), square());
    ps->setY(-16);
    stage.addChild(ps);
    ps->start();
    for (int i = 0; i < 60; ++i)
        ps->advanceTime(1.0 / 60);
    ASSERT_EQ(ps->numParticles(), 5u);

    renderer.render(stage, {0, 0, 64, 64}, true);
    auto p = gl.readPixels();
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    EXPECT_EQ(p.getPixel32(4, 56), 0xff202020u);
    // The youngest particle, near the emitter, is red added onto the background.
    uint32_t young = p.getPixel32(10, 16);
    EXPECT_EQ(young >> 16 & 0xff, 0xffu);
    EXPECT_EQ(young & 0xff, 0x20u);
    EXPECT_TRUE(fakes::gl::matchesReference(p, "gpu/particle_stream"));
}

}  // namespace
}  // namespace platform::gpu::particles
