#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::classic::text {

/// Breaks text into lines no wider than a box, splitting with a hyphen a word that would
/// overflow, at the points the language's patterns allow.
class HyphenBreaker {
public:
    /// Width of one line of text, in the units of the box width.
    using Measure = std::function<double(const std::string&)>;

    HyphenBreaker(std::string language, Measure measure);

    /// Words are joined by spaces while they fit; a word that does not fit is split at
    /// the last hyphenation point that fits ("-" ends the piece), or between characters
    /// when no point fits.
    std::vector<std::string> breakLines(const std::string& text, double width) const;
    /// The lines joined by "\n".
    std::string breakText(const std::string& text, double width) const;

private:
    bool fits(const std::string& s, double width) const { return measure_(s) <= width; }
    void placeWord(const std::string& word, double width, std::string& line,
                   std::vector<std::string>& lines) const;

    std::string language_;
    Measure measure_;
};

}  // namespace platform::classic::text
