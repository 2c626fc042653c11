/*
 * Opens headless windows and checks their pixels, their buffers and the limit of one window at a
 * time. Drawing goes through the window or straight through GL, and the result is read back as a
 * picture with the top row first and opaque alpha. GL calls work on the context of the open
 * window, so each test opens its window before it draws or queries.
 */
#include "platform/runtime/Window.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "platform/media/ImageEncoder.h"

using namespace platform::runtime;

namespace {
// A fatal assertion can't be used in a function that returns a value, so a failure is only
// recorded here. Callers must check the pointer before they use it.
std::unique_ptr<Window> openHeadless(int w, int h, bool depthAndStencil = false) {
    WindowSettings s;
    s.width = w;
    s.height = h;
    s.headless = true;
    s.depthAndStencil = depthAndStencil;
    std::string error;
    auto window = Window::open(s, &error);
    EXPECT_TRUE(window) << error;
    return window;
}

std::pair<int, int> depthAndStencilBits() {
    // GL leaves the variable alone when a query fails, so -1 keeps a failure apart from a true
    // zero.
    GLint depth = -1, stencil = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    return {depth, stencil};
}

// Fills the top half with one colour and the bottom half with another, in GL's bottom-up
// coordinates, so that a picture read back upside down shows.
void drawHalves(const Window& w, uint32_t top, uint32_t bottom) {
    // glClear ignores the viewport but obeys the scissor box, which is what limits each clear to
    // one half.
    glEnable(GL_SCISSOR_TEST);
    // In GL, y 0 is the bottom edge, so the top half starts at half the height.
    for (auto [colour, y] : {std::pair{top, w.height() / 2}, std::pair{bottom, 0}}) {
        glScissor(0, y, w.width(), w.height() / 2);
        glClearColor(((colour >> 16) & 0xff) / 255.0f, ((colour >> 8) & 0xff) / 255.0f,
                     (colour & 0xff) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Left on, the scissor test would confine later clears to the bottom half.
    glDisable(GL_SCISSOR_TEST);
}
}  // namespace

TEST(Window, OffscreenClearReadsBackTopDownAndOpaque) {
    // Width and height differ, so a mix-up of the two would show.
    auto w = openHeadless(64, 32);
    ASSERT_TRUE(w);
    EXPECT_EQ(Window::current(), w.get());
    EXPECT_EQ(w->width(), 64);
    EXPECT_EQ(w->height(), 32);
    w->clear(0x336699);
    auto frame = w->readFrame();
    ASSERT_EQ(frame.width, 64);
    EXPECT_EQ(frame.getPixel32(0, 0), 0xff336699u);
    EXPECT_EQ(frame.getPixel32(63, 31), 0xff336699u);

    drawHalves(*w, 0xff0000, 0x0000ff);
    frame = w->readFrame();
    EXPECT_EQ(frame.getPixel32(5, 2), 0xffff0000u) << "top row first";
    EXPECT_EQ(frame.getPixel32(5, 29), 0xff0000ffu);
}

TEST(Window, RetainedFrameIsTheScreenshotBetweenFrames) {
    auto w = openHeadless(16, 16);
    ASSERT_TRUE(w);
    w->setRetainFrames(true);
    w->clear(0x00ff00);
    w->present();
    // The offscreen surface keeps the presented frame through the swap.
    EXPECT_EQ(w->screenshot().getPixel32(8, 8), 0xff00ff00u);
    // Nothing is drawn before this second present, so the green must come from the retained frame.
    w->present();
    EXPECT_EQ(w->screenshot().getPixel32(8, 8), 0xff00ff00u) << "a frame with nothing drawn";

    fakes::TempFolder dir;
    EXPECT_TRUE(platform::media::ImageEncoder::savePng(w->screenshot(), dir / "frame.png"));
    EXPECT_TRUE(std::filesystem::file_size(dir / "frame.png") > 0);
}

// One window configuration a test: Mesa leaves memory behind when a process switches.
TEST(Window, NoDepthOrStencilByDefault) {
    auto w = openHeadless(8, 8);
    ASSERT_TRUE(w);
    EXPECT_EQ(depthAndStencilBits(), std::make_pair(0, 0));
}

TEST(Window, DepthAndStencilWhenAskedFor) {
    auto w = openHeadless(8, 8, true);
    ASSERT_TRUE(w);
    auto [depth, stencil] = depthAndStencilBits();
    // A driver may grant more bits than were asked for, so these are lower bounds.
    EXPECT_GE(depth, 16);
    EXPECT_GE(stencil, 8);
}

TEST(Window, OnlyOneWindowAtATime) {
    auto w = openHeadless(8, 8);
    ASSERT_TRUE(w);
    std::string error;
    WindowSettings s;
    s.headless = true;
    EXPECT_FALSE(Window::open(s, &error));
    EXPECT_EQ(error, "a window is already open");
}
