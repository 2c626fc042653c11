#include "platform/classic/text/HyphenBreaker.h"

#include <sstream>

#include "platform/classic/text/Hyphenation.h"
#include "platform/classic/text/Utf8.h"

namespace platform::classic::text {

HyphenBreaker::HyphenBreaker(std::string language, Measure measure)
    : language_(std::move(language)), measure_(std::move(measure)) {}

std::vector<std::string> HyphenBreaker::breakLines(const std::string& text, double width) const {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        placeWord(word, width, line, lines);
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string HyphenBreaker::breakText(const std::string& text, double width) const {
    std::string out;
    for (const auto& l : breakLines(text, width))
        out += (out.empty() ? "" : "\n") + l;
    return out;
}

// Every turn of the loop either ends the current line or moves at least one character of
// the word onto a finished line, so it always ends.
void HyphenBreaker::placeWord(const std::string& word, double width, std::string& line,
                              std::vector<std::string>& lines) const {
    const std::vector<size_t> starts = codePointStarts(word);
    const std::vector<size_t> points = Hyphenation::breakPoints(language_, word);
    size_t done = 0;  // characters of the word already placed
    const size_t total = starts.size() - 1;
    while (true) {
        std::string rest = word.substr(starts[done]);
        std::string lead = line.empty() ? "" : line + " ";
        if (fits(lead + rest, width)) {
            line = lead + rest;
            return;
        }
        if (!line.empty() && fits(rest, width)) {
            lines.push_back(line);
            line = rest;
            return;
        }
        size_t cut = 0;
        for (size_t p : points)
            if (p > done && p < total &&
                fits(lead + word.substr(starts[done], starts[p] - starts[done]) + "-", width))
                cut = p;
        if (cut == 0 && !line.empty()) {
            lines.push_back(line);
            line.clear();
            continue;
        }
        bool hyphen = cut != 0;
        if (!hyphen) {
            // No pattern point fits: cut between characters, with a hyphen when one fits
            // after a piece of two characters or more.
            cut = done + 1;
            while (cut < total &&
                   fits(word.substr(starts[done], starts[cut + 1] - starts[done]), width))
                ++cut;
            while (cut - done >= 3 &&
                   !fits(word.substr(starts[done], starts[cut] - starts[done]) + "-", width))
                --cut;
            hyphen = cut - done >= 2 && cut < total &&
                     fits(word.substr(starts[done], starts[cut] - starts[done]) + "-", width);
        }
        lines.push_back(lead + word.substr(starts[done], starts[cut] - starts[done]) +
                        (hyphen ? "-" : ""));
        line.clear();
        done = cut;
        if (done >= total)
            return;
    }
}

}  // namespace platform::classic::text
