#pragma once

#include <string>

#include "platform/classic/text/StyleTable.h"
#include "platform/classic/text/StyledText.h"

namespace platform::classic::text {

/// Reads the small HTML of text fields: <b>, <i>, <u>, <br>, <p align class>, <h1>..<h6>,
/// <font color size face>, <span class>, any tag named in the style table, and the
/// entities &amp; &lt; &gt; &quot; &apos; &nbsp; &#N; &#xN;. Paragraphs and headings are
/// blocks (each on lines of its own), the rest inline; "\n" in the text breaks lines.
/// Unknown tags are ignored and their text kept; an unclosed tag ends at the end of the text.
class Markup {
public:
    static StyledText parse(const std::string& html, const TextStyle& base,
                            const StyleTable* styles = nullptr);
    /// Reads "#RRGGBB", "0xRRGGBB" or "RRGGBB"; false when it is not a colour.
    static bool parseColor(const std::string& text, uint32_t& rgb);
};

}  // namespace platform::classic::text
