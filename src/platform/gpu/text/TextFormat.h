#pragma once

#include <cstdint>
#include <string>

namespace platform::gpu::text {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// How the text of a text field looks and where it sits in its box. Sizes are in points;
/// leading is the extra space below each line.
struct TextFormat {
    std::string font = "Liberation Sans";
    double size = 12;
    uint32_t color = 0x000000;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    bool bold = false;
    bool italic = false;
    double leading = 0;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace platform::gpu::text
