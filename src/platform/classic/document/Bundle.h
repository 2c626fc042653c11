#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::classic::document {

/// Files packed into one file, in order (see FORMAT.md). Every name is a plain file name,
/// so nothing read from a bundle can name a place outside it.
class Bundle {
public:
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
    };

    /// Most entries a bundle may hold.
    static constexpr uint32_t kMaxEntries = 4096;
    /// The first bytes of every bundle.
    static constexpr std::string_view kMagic = "MLBUNDLE";

    /// Reads a packed bundle; nothing, and the reason in `error`, for anything malformed:
    /// a wrong header, a count or length that runs past the end, a name that is not plain,
    /// a name given twice, bytes left over.
    static std::optional<Bundle> parse(std::span<const uint8_t> bytes, std::string* error);
    /// Packs entries; the names must be plain and distinct (the writer's caller checks).
    static std::vector<uint8_t> pack(const std::vector<Entry>& entries);

    const std::vector<Entry>& entries() const { return entries_; }
    /// The entry of that name, or null.
    const Entry* find(std::string_view name) const;
    /// The entry's bytes as text, or nothing.
    std::optional<std::string> text(std::string_view name) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace platform::classic::document
