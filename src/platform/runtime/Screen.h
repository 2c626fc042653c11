#pragma once

namespace platform::runtime {

/// What the device reports of its screen. On the desktop the window gives the sizes;
/// flags override them for tests.
struct Screen {
    int width = 480;
    int height = 800;
    int fullScreenWidth = 480;
    int fullScreenHeight = 800;
    int resolutionX = 480;
    int resolutionY = 800;
    double dpi = 160;

    static Screen& current();
};

}  // namespace platform::runtime
