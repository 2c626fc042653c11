/*
 * Tells tablets from phones by screen diagonal and holds the process-wide Screen.
 */
#include "platform/runtime/Screen.h"

#include <cmath>

namespace platform::runtime {

bool Screen::isTablet() const {
    if (!(dpi > 0))
        return false;
    // The defaults, 480x800 at 160 DPI, give 933 / 160, about 5.8 inches: no tablet.
    double diagonal = std::round(std::hypot(double(resolutionX), double(resolutionY)));
    return diagonal / dpi > 7;
}

Screen& Screen::current() {
    static Screen s;
    return s;
}

}  // namespace platform::runtime
