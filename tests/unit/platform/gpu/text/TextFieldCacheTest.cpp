/*
 * Checks when a text field draws its picture anew and when it lets the old one go. The tests draw
 * a field through renderAlone, which runs a whole frame on the null backend, then look at the
 * batch count, the field's texture and the number of live texture sources. That number is shared
 * by the whole process, so a test notes it at the start and compares against its own starting
 * value.
 */
#include <gtest/gtest.h>

#include "AppFonts.h"
#include "platform/gpu/text/TextField.h"
#include "platform/gpu/texture/TextureSource.h"

// The picture of a text field is drawn once and kept until something that shows changes;
// the picture it replaces is freed at once.

namespace platform::gpu::text {
namespace {

class TextFieldCacheTest : public gpu_text_test::AppFontsTest {};

TEST_F(TextFieldCacheTest, DrawsOnceUntilAPropertyChanges) {
    const int before = TextureSource::liveCount();
    TextFormat format;
    format.size = 20;
    TextField field(120, 40, "Hello", format);
    EXPECT_EQ(field.texture(), nullptr);  // nothing is drawn before the first frame
    EXPECT_EQ(renderAlone(field), 1u);
    auto first = field.texture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextureSource::liveCount(), before + 1);

    renderAlone(field);
    field.setText("Hello");  // the same text changes nothing
    renderAlone(field);
    EXPECT_EQ(field.texture(), first);
    // Drops the test's own reference, so that the counts below see only what the field keeps.
    first.reset();

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up on one field in this order, and each must bring exactly one new picture.
    const Change changes[] = {
        {"text", [&] { field.setText("World"); }},
        {"colour", [&] { format.color = 0xff0000, field.setFormat(format); }},
        {"size", [&] { field.setSize(140, 40); }},
        {"auto-size", [&] { field.setAutoSize(AutoSize::Vertical); }},
        {"effects", [&] { field.setEffects({classic::GlowEffect{}}); }},
    };
    for (const Change& c : changes) {
        // Holding the old texture keeps its address from being reused, so the inequality below
        // proves a new object, and its source can still be asked whether it was disposed.
        auto old = field.texture();
        c.apply();
        renderAlone(field);
        EXPECT_NE(field.texture(), old) << c.what;
        EXPECT_TRUE(old->source()->disposed()) << c.what;
        // This must come before the count: a disposed source still counts as live while something
        // refers to it.
        old.reset();
        EXPECT_EQ(TextureSource::liveCount(), before + 1) << c.what;
    }
}

TEST_F(TextFieldCacheTest, DisposingOrDestroyingFreesThePicture) {
    const int before = TextureSource::liveCount();
    {
        TextField field(120, 40, "Hello");
        renderAlone(field);
        auto held = field.texture();
        field.dispose();
        EXPECT_TRUE(held->source()->disposed());
        EXPECT_EQ(field.texture(), nullptr);
        EXPECT_EQ(renderAlone(field), 0u);
    }
    {
        // This time there is no dispose(): the destructor alone must give the picture back.
        TextField field(120, 40, "Hello");
        renderAlone(field);
    }
    EXPECT_EQ(TextureSource::liveCount(), before);
}

TEST_F(TextFieldCacheTest, EffectsWidenThePictureButNotTheBox) {
    TextField field(120, 40, "Glow");
    renderAlone(field);
    EXPECT_DOUBLE_EQ(field.texture()->width(), 120);
    classic::GlowEffect glow;
    glow.blurX = glow.blurY = 8;
    field.setEffects({glow});
    renderAlone(field);
    // The glow spreads past the box, so the picture must be wider than 128 while the field still
    // reports 120.
    EXPECT_GT(field.texture()->width(), 120 + 8);
    EXPECT_DOUBLE_EQ(field.width(), 120);
}

TEST_F(TextFieldCacheTest, EmptyTextDrawsNothing) {
    TextField field(120, 40);
    EXPECT_EQ(renderAlone(field), 0u);
    EXPECT_EQ(field.texture(), nullptr);
    field.setText("x");
    EXPECT_EQ(renderAlone(field), 1u);
    field.setText("");
    EXPECT_EQ(renderAlone(field), 0u);
}

TEST_F(TextFieldCacheTest, ThePictureHoldsTheTextInItsColour) {
    TextFormat format;
    format.size = 30;
    format.color = 0xff0000;
    TextField field(100, 40, "HH", format);
    renderAlone(field);
    const media::PixelBuffer& px = field.texture()->source()->pixels();
    int red = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            uint32_t p = px.getPixel32(x, y);
            // Counts opaque, nearly pure red pixels: 0xffff0000 passes, while a half covered edge
            // pixel such as 0x80ff0000 fails on its alpha.
            red += (p >> 24) == 0xff && ((p >> 16) & 0xff) > 240 && (p & 0xffff) < 0x1010;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(px.getPixel32(0, 0) >> 24, 0u);  // transparent around the text
}

}  // namespace
}  // namespace platform::gpu::text
