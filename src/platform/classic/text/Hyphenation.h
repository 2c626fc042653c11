#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::classic::text {

/// Hyphenation patterns by language key ("en"), read from pattern files of the
/// application folder.
class Hyphenation {
public:
    /// Loads a pattern file under a language key; false (with a log line) when unreadable.
    static bool registerPatterns(const std::string& language, const std::filesystem::path& file);
    /// Registers the English patterns shipped in the application folder under "en".
    static bool registerEnglish();
    static bool hasLanguage(const std::string& language);
    /// Where a word may break: code-point indices before which a hyphen may stand, in
    /// increasing order. None for an unknown language.
    static std::vector<size_t> breakPoints(const std::string& language, const std::string& word);
};

}  // namespace platform::classic::text
