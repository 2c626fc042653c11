/*
 * Plays short clips of equal frames, through a clock or by direct advances, and checks which frame
 * shows, when completion is reported and how changes of timing act on a running clip.
 */
#include <gtest/gtest.h>

#include "platform/gpu/anim/AnimationClock.h"
#include "platform/gpu/anim/FrameClip.h"

namespace platform::gpu {
namespace {

std::vector<std::shared_ptr<Texture>> frames(int n) {
    // One strip, 4 pixels wide per frame, is shared by all the frame textures cut from it.
    auto atlas = Texture::fromPixelBuffer(media::PixelBuffer(4 * n, 4, 0xffffffff));
    std::vector<std::shared_ptr<Texture>> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Texture::fromTexture(atlas, {4.0 * i, 0, 4, 4}));
    return out;
}

TEST(FrameClip, StepsThroughFramesAtItsRateAndLoops) {
    auto textures = frames(3);
    auto clip = std::make_shared<FrameClip>(textures, 10);
    AnimationClock clock;
    clock.add(clip);
    int completes = 0;
    auto h = clip->addEventListener(FrameClip::COMPLETE, [&](auto&) { ++completes; });

    // At ten frames a second each frame lasts 0.1 s, so this is half of the first one.
    clock.advanceTime(0.05);
    EXPECT_EQ(clip->currentFrame(), 0);
    clock.advanceTime(0.05);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->texture(), textures[1]);
    clock.advanceTime(0.25);  // 0.35 s: past the end once, into frame 0 again
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_EQ(completes, 1);
    EXPECT_DOUBLE_EQ(clip->totalTime(), 0.3);
}

TEST(FrameClip, WithoutLoopStopsOnTheLastFrameAndStaysOnTheClock) {
    auto clip = std::make_shared<FrameClip>(frames(2), 10);
    clip->setLoop(false);
    AnimationClock clock;
    clock.add(clip);
    int completes = 0;
    auto h = clip->addEventListener(FrameClip::COMPLETE, [&](auto&) { ++completes; });
    clock.advanceTime(1.0);
    // The 0.2 s clip ended during the first advance; this one must not report completion again.
    clock.advanceTime(1.0);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isComplete());
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(clock.contains(clip.get()));

    clip->stop();
    clip->play();
    clock.advanceTime(0.1);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(FrameClip, FrameDurationsRateChangesAndZeroLengthFrames) {
    auto clip = std::make_shared<FrameClip>(frames(3), 10);
    clip->setFrameDuration(0, 0.5);
    clip->advanceTime(0.4);
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->setFps(20);  // every duration halves
    EXPECT_DOUBLE_EQ(clip->frameDuration(0), 0.25);
    // The position scales with the rate: 0.4 of 0.5 s became 0.2 of 0.25 s, and 0.05 more reaches
    // frame 1. An unscaled 0.45 s would have wrapped round the 0.35 s clip to frame 0.
    clip->advanceTime(0.05);
    EXPECT_EQ(clip->currentFrame(), 1);

    for (int i = 0; i < 3; ++i)
        clip->setFrameDuration(i, 0);
    clip->advanceTime(0.1);  // returns despite a clip of no length
    clip->pause();
    int before = clip->currentFrame();
    clip->advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), before);
    clip->removeFrameAt(0);
    clip->removeFrameAt(0);
    clip->removeFrameAt(0);
    // Three removals from three frames leave one, since the last frame cannot be removed.
    EXPECT_EQ(clip->numFrames(), 1);
}

}  // namespace
}  // namespace platform::gpu
