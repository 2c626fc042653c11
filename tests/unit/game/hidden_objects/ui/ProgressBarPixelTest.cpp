/*
 * Draws progress bars into an offscreen GL context and checks the resulting pixels. One frame
 * holds the loading look and three countdowns at different ratios, so a single render covers the
 * corners, the shading, the blend and the alarm colours. Chosen points are tested first, because
 * they name what went wrong, and the whole picture is then compared with a stored reference.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "fakes/gl/OffscreenGlContext.h"
#include "fakes/gl/PictureCheck.h"
#include "game/hidden_objects/ui/ProgressBar.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/Renderer.h"

using hidden_objects::ui::ProgressBar;

namespace {

constexpr uint32_t kStageColor = 0x305070;
constexpr uint32_t kCountdownBg = 0x202020;
constexpr uint32_t kCountdownBar = 0x40C040;

// Drops the alpha byte, so that the result compares with the 0xRRGGBB constants.
uint32_t rgb(const platform::media::PixelBuffer& p, int x, int y) {
    return p.getPixel32(x, y) & 0xFFFFFF;
}

// Each channel within 4 of the expected one, for blends and shading.
bool near(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int(actual >> shift & 0xFF);
        const int e = int(expected >> shift & 0xFF);
        if (std::abs(a - e) > 4)
            return false;
    }
    return true;
}

// Alarms are switched on before any ratio is set, and the bar starts full and then drops, as a
// countdown does.
std::shared_ptr<ProgressBar> countdown(double ratio) {
    auto bar =
        std::make_shared<ProgressBar>(200, 20, false, false, false, kCountdownBg, 1, kCountdownBar);
    bar->useAlarms();
    bar->setRatio(1);
    bar->setRatio(ratio);
    return bar;
}

}  // namespace

// Stage 240 x 160, every bar 200 x 20 at x 20:
//   y 10   the loading look at 0.5 (black at 0.6 behind a grey shaded bar, rounded corners)
//   y 50   a countdown at 0.5: no alarm yet
//   y 90   a countdown at 0.3: orange
//   y 130  a countdown at 0.1: red
TEST(ProgressBarPixels, TheLoadingLookAndTheCountdownsAlarms) {
    fakes::gl::OffscreenGlContext gl{240, 160};
    if (!gl.ok())
        GTEST_FAIL() << "no offscreen GL context: " << gl.error();
    platform::gpu::Stage stage{240, 160, kStageColor};
    platform::gpu::Renderer renderer{std::make_unique<platform::gpu::GlRenderBackend>()};
    auto loading = std::make_shared<ProgressBar>(200, 20);
    loading->setRatio(0.5);
    std::shared_ptr<ProgressBar> bars[] = {loading, countdown(0.5), countdown(0.3), countdown(0.1)};
    for (int i = 0; i < 4; ++i) {
        bars[i]->setX(20);
        bars[i]->setY(10 + 40 * i);
        stage.addChild(bars[i]);
    }
    renderer.render(stage, {0, 0, 240, 160}, true);
    auto p = gl.readPixels();

    EXPECT_EQ(rgb(p, 20, 10), kStageColor) << "the loading look has rounded corners";
    EXPECT_TRUE(near(rgb(p, 60, 14), 0xEEEEEE)) << "the shading starts light at the top";
    EXPECT_TRUE(near(rgb(p, 60, 25), 0xAAAAAA)) << "and ends darker at the bottom";
    // At 0.6 black, 0.4 of the stage colour remains: 0x30, 0x50 and 0x70 become 19, 32 and 45,
    // which is 0x13202D.
    EXPECT_TRUE(near(rgb(p, 200, 20), 0x13202D)) << "black at 0.6 over the stage beyond the ratio";
    EXPECT_EQ(rgb(p, 20, 50), kCountdownBar) << "the countdown has square corners";
    EXPECT_EQ(rgb(p, 200, 60), kCountdownBg);
    // At 0.3 the fill covers 60 pixels from x 20 to x 80, so x 60 lies in the bar and x 200 in its
    // background.
    EXPECT_EQ(rgb(p, 60, 100), ProgressBar::ORANGE);
    EXPECT_EQ(rgb(p, 200, 100), kCountdownBg);
    EXPECT_EQ(rgb(p, 30, 140), ProgressBar::RED);
    EXPECT_EQ(rgb(p, 60, 140), kCountdownBg) << "a tenth of 200 is 20 pixels";
    EXPECT_TRUE(fakes::gl::matchesReference(p, "hidden_objects/progress_bar_looks", 12));
}
