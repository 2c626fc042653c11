/*
 * Keeps text style patches in a map keyed by selector text and folds the matching ones into one
 * patch for an element. Both setStyle and resolve lower the tag part, so their keys meet, while
 * styleOf looks its text up exactly as given.
 */
#include "platform/classic/text/StyleTable.h"

#include "platform/classic/text/Utf8.h"

namespace platform::classic::text {

void StyleTable::setStyle(const std::string& selector, TextStylePatch style) {
    // Tags are matched without regard to case; class names keep theirs.
    auto dot = selector.find('.');
    // "H1.Sub" is stored as "h1.Sub"; ".Sub" has an empty tag part and stays as it is.
    std::string key = asciiLower(selector.substr(0, dot)) +
                      (dot == std::string::npos ? std::string() : selector.substr(dot));
    styles_[key] = std::move(style);
}

std::vector<std::string> StyleTable::selectors() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : styles_)
        out.push_back(k);
    return out;
}

TextStylePatch StyleTable::styleOf(const std::string& selector) const {
    auto it = styles_.find(selector);
    return it == styles_.end() ? TextStylePatch() : it->second;
}

TextStylePatch StyleTable::resolve(const std::string& tag,
                                   const std::vector<std::string>& classes) const {
    TextStylePatch out;
    auto lay = [&](const std::string& key) {
        if (auto it = styles_.find(key); it != styles_.end())
            out.merge(it->second);
    };
    std::string t = asciiLower(tag);
    lay(t);
    for (const auto& c : classes)
        lay("." + c);
    // A second loop, so that "p.a" is laid after ".b" too and wins over it.
    for (const auto& c : classes)
        lay(t + "." + c);
    return out;
}

}  // namespace platform::classic::text
