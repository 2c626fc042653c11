#pragma once

namespace platform::runtime {

/// What the device reports of its screen. On the desktop the window gives the sizes;
/// flags (--size, --dpi) override them for tests.
struct Screen {
    int width = 480;
    int height = 800;
    int fullScreenWidth = 480;
    int fullScreenHeight = 800;
    int resolutionX = 480;
    int resolutionY = 800;
    double dpi = 160;

    /// A tablet has a diagonal, in whole pixels of the resolution rounded to the nearest,
    /// of more than 7 inches at the screen's DPI (exactly 7 is not a tablet).
    bool isTablet() const;

    static Screen& current();
};

}  // namespace platform::runtime
