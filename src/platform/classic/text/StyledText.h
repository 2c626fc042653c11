#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/classic/text/TextStyle.h"

namespace platform::classic::text {

/// The most of one text that is laid out: its first this many bytes (cut at a character's
/// start). Nobody reads further in a text field, and a layout's time grows with its length.
constexpr size_t MAX_LAID_OUT_BYTES = 100000;

/// A run of text in one style: bytes [start, end) of the text.
struct StyledRun {
    size_t start = 0;
    size_t end = 0;
    TextStyle style;
};

/// Text with its runs of style; paragraphs are separated by "\n". The paragraph's
/// alignment and leading are those of its first run.
struct StyledText {
    std::string text;
    std::vector<StyledRun> runs;

    /// Plain text in one style.
    static StyledText plain(std::string text, const TextStyle& style);
    /// Appends text in a style, joining the last run when the style is the same.
    void append(const std::string& more, const TextStyle& style);
    /// The style at a byte offset (the last run's past the end; `fallback` when empty).
    const TextStyle& styleAt(size_t offset, const TextStyle& fallback) const;
};

}  // namespace platform::classic::text
