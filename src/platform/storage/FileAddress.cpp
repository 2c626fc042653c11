/*
 * Turns address text into a root and a cleaned relative path, and back into text or a file system
 * path. parse picks the root from the scheme and resolve starts from an existing address, but both
 * send the path through normalise, so the same components are refused in each.
 */
#include "platform/storage/FileAddress.h"

#include <array>
#include <utility>

#include "platform/runtime/Folders.h"

namespace platform::storage {

namespace {

constexpr std::array<std::pair<std::string_view, FileRoot>, 3> kSchemes{{
    {"app:", FileRoot::Application},
    {"app-storage:", FileRoot::Storage},
    {"documents:", FileRoot::Documents},
}};

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Joins the components of `path` onto `base`, dropping empty ones and "."; refuses "..",
// which is the one component that could climb out of the root, and control characters.
std::optional<std::string> normalise(std::string base, std::string_view path) {
    size_t start = 0;
    // The <= also admits the empty part after a trailing separator, which is then dropped. Base
    // "a" with path "b//./c/" gives "a/b/c".
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        std::string_view part = path.substr(start, end - start);
        for (char c : part) {
            // Without the cast, bytes above 0x7F would be negative where char is signed, and UTF-8
            // names would be refused.
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
        }
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!base.empty())
                base += '/';
            base += part;
        }
        start = end + 1;
    }
    return base;
}

}  // namespace

std::optional<FileAddress> FileAddress::parse(std::string_view text) {
    for (const auto& [scheme, root] : kSchemes) {
        // The colon is part of the match, so "app:" does not catch "app-storage:". "app:a" and
        // "app:/a" both give "a".
        if (text.substr(0, scheme.size()) == scheme) {
            auto relative = normalise({}, text.substr(scheme.size()));
            if (!relative)
                return std::nullopt;
            return FileAddress(root, *relative);
        }
    }
    if (text.empty() || isSeparator(text.front()))
        return std::nullopt;
    // A colon before the first separator is a scheme we do not serve (file:, http:, C:).
    size_t colon = text.find(':');
    size_t separator = text.find_first_of("/\\");
    // With no separator, separator is npos, the largest value, so "a:b" is refused; "a/b:c" passes
    // because its colon comes later.
    if (colon != std::string_view::npos && colon < separator)
        return std::nullopt;
    auto relative = normalise({}, text);
    if (!relative)
        return std::nullopt;
    return FileAddress(FileRoot::Application, *relative);
}

std::optional<FileAddress> FileAddress::resolve(std::string_view relativePath) const {
    // normalise would drop the leading separator and quietly treat "/x" as "x".
    if (!relativePath.empty() && isSeparator(relativePath.front()))
        return std::nullopt;
    auto relative = normalise(relative_, relativePath);
    if (!relative)
        return std::nullopt;
    return FileAddress(root_, *relative);
}

std::filesystem::path FileAddress::path() const {
    const std::filesystem::path* base = &runtime::Folders::application();
    if (root_ == FileRoot::Storage)
        base = &runtime::Folders::storage();
    if (root_ == FileRoot::Documents)
        base = &runtime::Folders::documents();
    // Appending an empty path would add a trailing separator to the root.
    return relative_.empty() ? *base : *base / relative_;
}

std::string FileAddress::toString() const {
    for (const auto& [scheme, root] : kSchemes) {
        if (root == root_)
            return std::string(scheme) + "/" + relative_;
    }
    return relative_;
}

}  // namespace platform::storage
