/*
 * Splits a target's word into lines no wider than its cell, filling each line as far as it will
 * go. The shown text and the item's name are cut at white space and paired by position, so that
 * the break points found in the name can be applied to the masked word. Widths come from the
 * caller's measure function, and an empty text gives an empty list rather than a failure.
 */
#include "game/hidden_objects/ui/level/WordLines.h"

#include <sstream>

#include "platform/classic/text/Hyphenation.h"
#include "platform/classic/text/Utf8.h"

namespace hidden_objects::ui::level {

namespace text = platform::classic::text;

namespace {

constexpr size_t kLettersASide = 2;

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

}  // namespace

// English patterns are registered on first use, so callers need no set-up. A word of 6 code points
// keeps only points 2 to 4; one shorter than 4 has none.
std::vector<size_t> WordLines::breaks(const std::string& word) {
    if (!text::Hyphenation::hasLanguage("en"))
        text::Hyphenation::registerEnglish();
    const size_t total = text::codePointCount(word);
    std::vector<size_t> out;
    for (size_t p : text::Hyphenation::breakPoints("en", word))
        if (p >= kLettersASide && p + kLettersASide <= total)
            out.push_back(p);
    return out;
}

// Each turn of the inner loop ends the line under way or places at least one piece of the
// word, so it ends.
std::optional<std::vector<std::string>> WordLines::lay(const std::string& shown,
                                                       const std::string& name, double width,
                                                       const Measure& measure) {
    const auto fits = [&](const std::string& s) { return measure(s) <= width; };
    const std::vector<std::string> shownWords = words(shown), nameWords = words(name);
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < shownWords.size(); ++i) {
        const std::string& word = shownWords[i];
        const std::vector<size_t> starts = text::codePointStarts(word);
        const size_t total = starts.size() - 1;
        // The name's points are indices into the name, so they hold for the shown word only if
        // both have equally many code points.
        const std::vector<size_t> points =
            i < nameWords.size() && text::codePointCount(nameWords[i]) == total
                ? breaks(nameWords[i])
                : breaks(word);
        size_t done = 0;
        while (done < total) {
            const std::string rest = word.substr(starts[done]);
            const std::string lead = line.empty() ? "" : line + " ";
            if (fits(lead + rest)) {
                line = lead + rest;
                break;
            }
            // Since each accepted point lies beyond done, 0 can stand for "no point fits". The
            // hyphen is measured too, as it takes up width.
            size_t cut = 0;
            for (size_t p : points)
                if (p > done && p < total &&
                    fits(lead + word.substr(starts[done], starts[p] - starts[done]) + "-"))
                    cut = p;
            // With text already on the line, that line is closed and the same rest is tried on an
            // empty one. If it fails there as well, no later line could take it.
            if (cut == 0) {
                if (line.empty())
                    return std::nullopt;
                lines.push_back(line);
                line.clear();
                continue;
            }
            lines.push_back(lead + word.substr(starts[done], starts[cut] - starts[done]) + "-");
            line.clear();
            done = cut;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

}  // namespace hidden_objects::ui::level
