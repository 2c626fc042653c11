#pragma once

#include <cstddef>

namespace platform::classic::text {

/// Where one laid-out line stands in its text field, in pixels.
struct LineMetrics {
    double x = 0;       ///< left edge of the line's text
    double y = 0;       ///< top of the line
    double width = 0;   ///< width of the line's text
    double height = 0;  ///< ascent + descent + leading
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    size_t offset = 0;  ///< first byte of the line in the text
    size_t length = 0;  ///< bytes of the line
};

}  // namespace platform::classic::text
