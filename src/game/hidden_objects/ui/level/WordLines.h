#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hidden_objects::ui::level {

/// The lines of a target's word in its cell: broken at spaces and at the hyphenation points
/// of the item's own name that leave two letters or more on either side, never elsewhere.
/// A masked word ("Mi*roscope") follows the breaks of its name, which its mask hides from the
/// patterns.
class WordLines {
public:
    /// Width of one line of text, in the units of the cell.
    using Measure = std::function<double(const std::string&)>;

    /// shown: the word as drawn; name: the item's name, letter for letter the same length.
    /// Nothing when a piece between allowed breaks is wider than width.
    static std::optional<std::vector<std::string>> lay(const std::string& shown,
                                                       const std::string& name, double width,
                                                       const Measure& measure);
    /// Where a word may break: code-point indices with two letters or more on either side.
    static std::vector<size_t> breaks(const std::string& word);
};

}  // namespace hidden_objects::ui::level
