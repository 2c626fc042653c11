#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::classic::text {

enum class TextAlign { Left, Center, Right, Justify };

/// How a run of text looks. Sizes and spacings are in pixels; leading is the extra space
/// below each line (negative pulls lines together).
struct TextStyle {
    std::string font = "Liberation Sans";
    double size = 12;
    uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;
    double letterSpacing = 0;

    bool operator==(const TextStyle&) const = default;
};

/// Some fields of a style, laid over another (what a style-sheet entry or a tag sets).
struct TextStylePatch {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold, italic, underline;
    std::optional<TextAlign> align;
    std::optional<double> leading, letterSpacing;

    void applyTo(TextStyle& style) const {
        if (font)
            style.font = *font;
        if (size)
            style.size = *size;
        if (color)
            style.color = *color;
        if (bold)
            style.bold = *bold;
        if (italic)
            style.italic = *italic;
        if (underline)
            style.underline = *underline;
        if (align)
            style.align = *align;
        if (leading)
            style.leading = *leading;
        if (letterSpacing)
            style.letterSpacing = *letterSpacing;
    }
    /// Fields set in `over` replace those of this patch.
    void merge(const TextStylePatch& over) {
        if (over.font)
            font = over.font;
        if (over.size)
            size = over.size;
        if (over.color)
            color = over.color;
        if (over.bold)
            bold = over.bold;
        if (over.italic)
            italic = over.italic;
        if (over.underline)
            underline = over.underline;
        if (over.align)
            align = over.align;
        if (over.leading)
            leading = over.leading;
        if (over.letterSpacing)
            letterSpacing = over.letterSpacing;
    }
};

}  // namespace platform::classic::text
