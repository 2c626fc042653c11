// The native display of the GPU runtime: alone on its stage colour before the GPU display has
// started, above the GPU display once it runs, and untouched while a started display pauses.
#include <gtest/gtest.h>

#include "fakes/gl/OffscreenGlContext.h"
#include "platform/classic/ShapeNode.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/runtime/RunLoop.h"

namespace platform::gpu {
namespace {

// The four colours all differ, so a single pixel tells which layer painted it.
constexpr uint32_t kNativeColor = 0x000000;
constexpr uint32_t kGpuStageColor = 0x3060A0;
constexpr uint32_t kPicture = 0xE0A020;
constexpr uint32_t kRoot = 0x20C040;

// Drops the alpha byte, so the result compares directly with the constants above, which carry
// none.
uint32_t rgb(const media::PixelBuffer& p, int x, int y) {
    return p.getPixel32(x, y) & 0xFFFFFF;
}

// Display 100 x 100: the root is a green quad over the left half; the native picture is a
// yellow 20 x 20 square at (70, 40).
struct NativeDisplayTest : testing::Test {
    // The body runs once gl, time and loop are built, since members are initialised in declaration
    // order, so the runtime and its GlRenderBackend are created after the GL context.
    NativeDisplayTest() {
        display = std::make_unique<GpuRuntime>(
            [] {
                auto root = std::make_shared<Sprite>();
                root->addChild(std::make_shared<Quad>(50, 100, kRoot));
                return root;
            },
            Rectangle{0, 0, 100, 100}, 100, 100, std::make_unique<GlRenderBackend>());
        display->stage().setColor(kGpuStageColor);
        display->setNativeStageColor(kNativeColor);
    }
    // The square covers x 70 to 89 and y 40 to 59, so (80, 50) falls inside it and (80, 10) above
    // it. The pointer is returned for a later removal.
    std::shared_ptr<classic::ShapeNode> showPicture() {
        auto square = std::make_shared<classic::ShapeNode>();
        square->drawing().beginFill(kPicture);
        square->drawing().drawRect(0, 0, 20, 20);
        square->drawing().endFill();
        square->setPosition(70, 40);
        display->nativeStage().addChild(square);
        return square;
    }

    fakes::gl::OffscreenGlContext gl{100, 100};
    std::shared_ptr<runtime::VirtualClock> time = std::make_shared<runtime::VirtualClock>(0.0);
    runtime::RunLoop loop{time};
    // Declared last and therefore destroyed first, while the loop and the GL context still exist.
    std::unique_ptr<GpuRuntime> display;
};

TEST_F(NativeDisplayTest, BeforeTheStartOnlyTheNativeDisplayShowsOnItsColour) {
    ASSERT_TRUE(gl.ok()) << gl.error();
    showPicture();
    loop.runFrames(1);
    EXPECT_TRUE(loop.frameDrawn());
    auto frame = gl.readPixels();
    EXPECT_EQ(rgb(frame, 80, 50), kPicture);
    EXPECT_EQ(rgb(frame, 10, 50), kNativeColor) << "the root is not drawn yet";
    loop.runFrames(1);
    EXPECT_FALSE(loop.frameDrawn()) << "an unchanged native display is not drawn again";
}

TEST_F(NativeDisplayTest, OnceStartedTheNativeDisplayLiesAboveTheGpuDisplay) {
    ASSERT_TRUE(gl.ok()) << gl.error();
    // This frame runs before the picture and the start, so the next one has to pick up both
    // changes at once.
    loop.runFrames(1);
    auto picture = showPicture();
    display->start();
    loop.runFrames(1);
    auto frame = gl.readPixels();
    EXPECT_EQ(rgb(frame, 10, 50), kRoot);
    EXPECT_EQ(rgb(frame, 80, 50), kPicture);
    EXPECT_EQ(rgb(frame, 80, 10), kGpuStageColor);

    // The local picture still owns the square, so the raw pointer stays valid through the call.
    display->nativeStage().removeChild(picture.get());
    loop.runFrames(1);
    EXPECT_EQ(rgb(gl.readPixels(), 80, 50), kGpuStageColor) << "its removal redraws";
    loop.runFrames(1);
    EXPECT_FALSE(loop.frameDrawn()) << "an empty native display costs no frames";
}

TEST_F(NativeDisplayTest, APausedDisplayKeepsItsPicture) {
    ASSERT_TRUE(gl.ok()) << gl.error();
    display->start();
    loop.runFrames(1);
    display->stop();
    // Added only after the stop: had the paused display drawn, (80, 50) would show kPicture
    // instead of the stage colour left from the running frame.
    showPicture();
    loop.runFrames(1);
    EXPECT_FALSE(loop.frameDrawn());
    EXPECT_EQ(rgb(gl.readPixels(), 80, 50), kGpuStageColor);
}

}  // namespace
}  // namespace platform::gpu
