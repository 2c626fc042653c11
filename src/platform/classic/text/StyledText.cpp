/*
 * Grows a text and its style runs together, so that runs built by append cover the text in order,
 * with no gaps and no empty runs.
 */
#include "platform/classic/text/StyledText.h"

namespace platform::classic::text {

StyledText StyledText::plain(std::string text, const TextStyle& style) {
    StyledText out;
    out.append(text, style);
    return out;
}

void StyledText::append(const std::string& more, const TextStyle& style) {
    if (more.empty())
        return;
    size_t start = text.size();
    text += more;
    // The last run grows only if it ends where the new bytes start: "ab" then "c" in one style
    // gives [0, 3).
    if (!runs.empty() && runs.back().style == style && runs.back().end == start)
        runs.back().end = text.size();
    else
        runs.push_back({start, text.size(), style});
}

const TextStyle& StyledText::styleAt(size_t offset, const TextStyle& fallback) const {
    for (const auto& r : runs)
        if (offset >= r.start && offset < r.end)
            return r.style;
    return runs.empty() ? fallback : runs.back().style;
}

}  // namespace platform::classic::text
