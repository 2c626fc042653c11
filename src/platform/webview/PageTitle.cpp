/*
 * Finds the title element by plain text search in a lower-cased copy of the page, then cuts the
 * text from the original so its case is kept.
 */
#include "platform/webview/PageTitle.h"

#include <algorithm>
#include <cctype>

namespace platform::webview {

namespace {
// Replaces byte for byte, so offsets found in the copy hold in the original. The unsigned char
// parameter matters because std::tolower is undefined for negative values.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string collapseSpaces(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A space is only noted here and written before the next visible character, so " A \n
            // B " gives "A B".
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}
}  // namespace

std::string pageTitle(const std::string& html) {
    std::string folded = lower(html);
    size_t open = folded.find("<title");
    // "<title" must end the tag name: "<titles>" is another element.
    while (open != std::string::npos && open + 6 < folded.size() && folded[open + 6] != '>' &&
           !std::isspace(static_cast<unsigned char>(folded[open + 6])))
        open = folded.find("<title", open + 6);
    if (open == std::string::npos)
        return {};
    size_t start = folded.find('>', open);
    if (start == std::string::npos)
        return {};
    size_t end = folded.find("</title", start);
    if (end == std::string::npos)
        return {};
    // For "<title>Hi</title>", start is 6 and end is 9, so two characters are taken from offset 7.
    return collapseSpaces(html.substr(start + 1, end - start - 1));
}

}  // namespace platform::webview
