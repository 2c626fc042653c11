/*
 * Picks out links whose scheme is on a short refused list, after normalising the text before the
 * first colon. A link without a scheme passes as not refused.
 */
#include "platform/http/LinkScheme.h"

#include <array>
#include <cctype>

namespace platform::http {

std::optional<std::string> refusedLinkScheme(const std::string& link) {
    static constexpr std::array<const char*, 4> kRefused{"javascript", "vbscript", "data", "file"};
    const size_t colon = link.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    std::string scheme;
    // Unsigned, because isalnum and tolower are undefined for negative char values.
    for (unsigned char c : link.substr(0, colon)) {
        // Browsers drop blanks and control characters in a scheme ("java\tscript:").
        if (c <= ' ')
            continue;
        // Such a character cannot be part of a scheme, so the colon belongs to something else, as
        // in "/a:b".
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
        scheme += static_cast<char>(std::tolower(c));
    }
    for (const char* refused : kRefused)
        if (scheme == refused)
            return scheme;
    return std::nullopt;
}

}  // namespace platform::http
