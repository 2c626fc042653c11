#include <gtest/gtest.h>

#include <set>

#include "../RecordingBackend.h"
#include "platform/gpu/display/NineSliceImage.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/runtime/Log.h"

namespace platform::gpu {
namespace {

std::set<float> xs(const std::vector<Vertex>& v) {
    std::set<float> out;
    for (const auto& p : v)
        out.insert(p.x);
    return out;
}

// A 2x texture of 80 x 60 pixels (40 x 30 points) whose centre is pixels (20, 20, 40, 20).
std::shared_ptr<Texture> skin() {
    return Texture::fromPixelBuffer(media::PixelBuffer(80, 60, 0xffffffff), false, 2);
}

TEST(NineSliceImage, CornersKeepTheirSizeWhenResized) {
    Sprite parent;
    auto img = std::make_shared<NineSliceImage>(skin(), Rectangle{20, 20, 40, 20});
    parent.addChild(img);
    EXPECT_EQ(img->grid(), (Rectangle{10, 10, 20, 10}));
    img->setWidth(100);
    img->setHeight(50);
    EXPECT_EQ(img->width(), 100);
    EXPECT_EQ(img->scaleX(), 1);  // resized, not scaled
    auto v = drawAlone(*img);
    ASSERT_EQ(v.size(), 36u);
    EXPECT_EQ(xs(v), (std::set<float>{0, 10, 90, 100}));
    EXPECT_FLOAT_EQ(v[4].u, 0.25f);  // the top edge starts a quarter into the texture
}

TEST(NineSliceImage, TooSmallShrinksTheCornersAndDropsTheCentre) {
    NineSliceImage img(skin(), {20, 20, 40, 20});
    img.setWidth(10);  // the fixed columns need 20
    auto v = drawAlone(img);
    EXPECT_EQ(v.size(), 24u);  // two columns of three
    EXPECT_EQ(xs(v), (std::set<float>{0, 5, 10}));
}

TEST(NineSliceImage, GridOutsideTheTextureIsClamped) {
    runtime::LogCapture log;
    NineSliceImage img(skin(), {70, 20, 40, 20});
    EXPECT_EQ(img.grid(), (Rectangle{35, 10, 5, 10}));
    EXPECT_TRUE(log.contains("clamped"));
}

}  // namespace
}  // namespace platform::gpu
