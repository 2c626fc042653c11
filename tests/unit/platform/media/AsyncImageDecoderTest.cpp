#include "platform/media/AsyncImageDecoder.h"

#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/ImageEncoder.h"

using namespace platform::media;
using platform::runtime::RealClock;
using platform::runtime::RunLoop;

namespace {
// Completions come from another thread, so these run on the real clock and stop the loop
// when the awaited result arrives; a generous time limit ends a run that would hang.
struct AsyncFixture : ::testing::Test {
    RunLoop loop{std::make_shared<RealClock>()};
    std::optional<AsyncImageDecoder> decoder{std::in_place, loop};

    void runUntilExit() {
        auto limit = loop.callLater(10000, [this] { loop.requestExit(1); });
        EXPECT_EQ(loop.run(), 0) << "timed out";
        loop.clearExit();
    }
};

std::vector<uint8_t> smallPng() {
    return ImageEncoder::png(PixelBuffer(3, 2, 0xff336699));
}
}  // namespace

TEST_F(AsyncFixture, DeliversPicturesAndErrorsOnTheLoopThread) {
    std::vector<DecodeResult> results;
    std::vector<std::thread::id> threads;
    auto record = [&](DecodeResult r) {
        results.push_back(std::move(r));
        threads.push_back(std::this_thread::get_id());
        if (results.size() == 2)
            loop.requestExit(0);
    };
    auto good = decoder->decode(smallPng(), record);
    auto bad = decoder->decode({1, 2, 3}, record);
    EXPECT_EQ(decoder->pending(), 2u);
    runUntilExit();

    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0].ok());
    EXPECT_EQ(results[0].picture->getPixel32(2, 1), 0xff336699u);
    EXPECT_FALSE(results[1].ok());
    EXPECT_FALSE(results[1].error.empty());
    for (auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(decoder->pending(), 0u);
}

TEST_F(AsyncFixture, CancelledDecodeNeverCallsBack) {
    bool cancelledCalled = false;
    auto cancelled = decoder->decode(smallPng(), [&](DecodeResult) { cancelledCalled = true; });
    cancelled.cancel();
    // One worker takes jobs in order, so the cancelled one would have come first.
    auto last = decoder->decode(smallPng(), [&](DecodeResult) { loop.requestExit(0); });
    runUntilExit();
    EXPECT_FALSE(cancelledCalled);
}

TEST_F(AsyncFixture, DecoderDroppedWithWorkPendingCallsNothing) {
    bool called = false;
    std::vector<uint8_t> big = ImageEncoder::png(PixelBuffer(512, 512, 0xff00ff00));
    std::vector<platform::runtime::LoopHandle> handles;
    for (int i = 0; i < 4; ++i)
        handles.push_back(decoder->decode(big, [&](DecodeResult) { called = true; }));
    decoder.reset();
    handles.clear();
    loop.post([this] { loop.requestExit(0); });
    runUntilExit();
    EXPECT_FALSE(called);
}

TEST(AsyncImageDecoderVirtual, ResultArrivesInTheFirstTurnAfterTheRequest) {
    // A picture large enough that its decode cannot finish within one virtual turn unless the
    // loop waits for it.
    RunLoop loop(std::make_shared<platform::runtime::VirtualClock>(0.0));
    AsyncImageDecoder decoder(loop);
    auto big = ImageEncoder::png(PixelBuffer(2048, 2048, 0xff123456));
    std::optional<DecodeResult> result;
    auto h = decoder.decode(big, [&](DecodeResult r) { result = std::move(r); });
    loop.runFrames(1);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok());
    EXPECT_DOUBLE_EQ(loop.now(), 0.0);

    // Dropped work releases the loop: cancelled, and left queued when the decoder goes.
    auto cancelled = decoder.decode(big, [](DecodeResult) {});
    cancelled.cancel();
    {
        AsyncImageDecoder other(loop);
        for (int i = 0; i < 3; ++i)
            other.decode(big, [](DecodeResult) {}).release();
    }
    loop.runFrames(2);
    EXPECT_EQ(decoder.pending(), 0u);
}
