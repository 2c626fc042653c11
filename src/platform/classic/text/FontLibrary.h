#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::classic::text {

/// The fonts text fields may use: font files of the application, registered in a private
/// font set, never the system's fonts. Family names that content asks for but that we do
/// not ship are mapped to shipped faces by one alias table.
class FontLibrary {
public:
    static FontLibrary& instance();

    /// Registers one font file; false (with a log line) when it cannot be read.
    bool addFile(const std::filesystem::path& file);
    /// Registers a font held in memory (a font a bundle carries) for the whole process;
    /// `name` only labels log lines. False (with a log line) for bytes that are no
    /// TrueType or OpenType font, or that are too large.
    bool addBytes(const std::string& name, std::span<const uint8_t> bytes);
    /// Fonts larger than this are refused.
    static constexpr size_t kMaxFontBytes = 32u << 20;
    /// Registers every font file of a folder; returns how many were added.
    int addFolder(const std::filesystem::path& folder);

    /// The shipped family to use for a family name: the name itself when shipped, else its
    /// alias, else the default family. Letter case does not matter.
    std::string resolve(const std::string& family);
    /// True when a face of that family was registered.
    bool hasFamily(const std::string& family);
    std::vector<std::string> families();
    /// True when any font is registered; the first time none is, says so in one log line
    /// (text is then left out, as there is nothing to draw it with).
    bool hasUsableFont();

    /// Family names we cannot ship, and the shipped family that stands in for each.
    static const std::map<std::string, std::string>& aliases();
    /// The family used for names that are neither shipped nor aliased.
    static constexpr const char* DEFAULT_FAMILY = "Liberation Sans";

    /// Bumped whenever fonts are added, so cached layouts know to measure again.
    int generation() const { return generation_; }

private:
    friend struct FontLibraryAccess;
    struct Impl;

    FontLibrary();
    ~FontLibrary();

    std::unique_ptr<Impl> impl_;
    int generation_ = 0;
};

}  // namespace platform::classic::text
