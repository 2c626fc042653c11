#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace platform::classic::text {

/// ASCII letters lowered; other bytes (UTF-8 sequences among them) kept.
inline std::string asciiLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
        return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
    });
    return s;
}

inline bool startsCodePoint(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

/// Byte offsets of each code point of UTF-8 text, followed by the text's size.
inline std::vector<size_t> codePointStarts(const std::string& s) {
    std::vector<size_t> out;
    for (size_t i = 0; i < s.size(); ++i)
        if (startsCodePoint(s[i]))
            out.push_back(i);
    out.push_back(s.size());
    return out;
}

inline size_t codePointCount(const std::string& s) {
    return codePointStarts(s).size() - 1;
}

/// The first `count` code points of the text (all of it when it is shorter).
inline std::string codePointPrefix(const std::string& s, size_t count) {
    auto starts = codePointStarts(s);
    return s.substr(0, starts[std::min(count, starts.size() - 1)]);
}

}  // namespace platform::classic::text
