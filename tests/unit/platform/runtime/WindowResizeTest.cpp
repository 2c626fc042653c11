/*
 * Checks two size rules: how a window reports a resize and its orientation, and when a screen
 * counts as a tablet. The window is headless, and the screens are filled in by hand, so no real
 * display is involved.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Screen.h"
#include "platform/runtime/Window.h"

using namespace platform::runtime;

namespace {

TEST(WindowResize, ANewSizeIsToldAndTurnsTheOrientation) {
    WindowSettings s;
    s.width = 300;
    s.height = 200;
    s.headless = true;
    std::string error;
    auto window = Window::open(s, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->orientation(), "landscape");
    // This stays false even though the orientation text follows the window's shape further down.
    EXPECT_FALSE(Window::supportsOrientationChange());
    std::vector<std::pair<int, int>> sizes;
    // The event carries the new width and height as numbers in its data. Collecting them in a list
    // shows both the values and how many events were sent.
    auto h = window->addEventListener(Window::RESIZE, [&](platform::events::Event& e) {
        sizes.emplace_back(e.data()["width"].asNumber(), e.data()["height"].asNumber());
    });
    window->resize(200, 300);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], std::make_pair(200, 300));
    EXPECT_EQ(window->width(), 200);
    EXPECT_EQ(window->orientation(), "portrait");
    window->resize(200, 300);  // no change, no event
    EXPECT_EQ(sizes.size(), 1u);
}

TEST(ScreenTablet, ADiagonalOfMoreThanSevenInchesIsATablet) {
    // The diagonal in pixels divided by the DPI gives inches, and the limit itself is excluded:
    // 600 by 800 is 1000 pixels, which at 1000/7 DPI is exactly 7. A DPI of zero needs its own
    // answer, since dividing by it would give an endless diagonal.
    struct Case {
        int w, h;
        double dpi;
        bool tablet;
    } cases[] = {
        {480, 800, 160, false},         // 933 px: 5.8 inches
        {1536, 2048, 264, true},        // 2560 px: 9.7 inches
        {1080, 1920, 480, false},       // 2203 px: 4.6 inches
        {600, 800, 1000.0 / 7, false},  // exactly 7 inches is not a tablet
        {600, 801, 1000.0 / 7, true},   // 1000.8 rounds to 1001 pixels
        {1024, 600, 0, false},          // no DPI: no tablet
    };
    for (const auto& c : cases) {
        Screen s;
        s.resolutionX = c.w;
        s.resolutionY = c.h;
        s.dpi = c.dpi;
        EXPECT_EQ(s.isTablet(), c.tablet) << c.w << "x" << c.h << " at " << c.dpi;
    }
}

}  // namespace
