#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::storage {

/// The three folders a file address can name.
enum class FileRoot { Application, Storage, Documents };

/// A file inside one of the three folders, in the one address form every loader accepts:
/// "app:/path" (the application folder, read only), "app-storage:/path" (the storage folder),
/// "documents:/path" (the documents folder), or a plain relative path, which names a file of
/// the application folder. "\" separates folders as "/" does. An address never leaves its
/// folder: "..", an absolute plain path and unknown schemes are refused.
class FileAddress {
public:
    /// Parses an address; nothing for one that is malformed or would leave its folder.
    static std::optional<FileAddress> parse(std::string_view text);

    FileAddress(FileRoot root, std::string relative)
        : root_(root), relative_(std::move(relative)) {}

    FileRoot root() const { return root_; }
    /// The path inside the root, folders separated by "/"; empty for the root itself.
    const std::string& relative() const { return relative_; }
    /// Only the storage and documents folders may be written.
    bool writable() const { return root_ != FileRoot::Application; }

    /// The address of a path below this one; nothing when the path would leave the root.
    std::optional<FileAddress> resolve(std::string_view relativePath) const;

    /// The file system path, under the root configured in runtime::Folders.
    std::filesystem::path path() const;
    /// The address text ("app-storage:/a/b.json"); parse(toString()) gives it back.
    std::string toString() const;

    bool operator==(const FileAddress& other) const = default;

private:
    FileRoot root_;
    std::string relative_;
};

}  // namespace platform::storage
