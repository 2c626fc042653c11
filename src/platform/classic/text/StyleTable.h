#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/classic/text/TextStyle.h"

namespace platform::classic::text {

/// Styles of marked-up text by selector: a tag ("p"), a class (".sub") or both
/// ("h1.minigames").
class StyleTable {
public:
    void setStyle(const std::string& selector, TextStylePatch style);
    bool hasStyle(const std::string& selector) const { return styles_.count(selector) > 0; }
    std::vector<std::string> selectors() const;
    /// The style set for one selector as selectors() names it; empty when none is.
    TextStylePatch styleOf(const std::string& selector) const;
    void clear() { styles_.clear(); }

    /// The style of an element: its tag's, then each class's, then tag-and-class's, each
    /// laid over the one before.
    TextStylePatch resolve(const std::string& tag, const std::vector<std::string>& classes) const;

private:
    std::map<std::string, TextStylePatch> styles_;
};

}  // namespace platform::classic::text
