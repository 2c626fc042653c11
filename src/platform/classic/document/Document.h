#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/classic/Group.h"
#include "platform/classic/document/Bundle.h"

namespace platform::classic::document {

/// An authored document read into classic display objects (see FORMAT.md): a display tree
/// drawn on a declared stage, played at a declared frame rate, with the files packed
/// beside it.
struct Document {
    /// The name of the description inside a bundle.
    static constexpr std::string_view kDescription = "document.json";

    int width = 0;
    int height = 0;
    double frameRate = 24;
    /// The root of the tree; a MovieNode when the root has frames.
    std::shared_ptr<Group> root;
    /// Every file of the bundle, the description included.
    Bundle files;

    /// Reads a packed document; nothing, and the reason in `error`, when the bundle or its
    /// description is malformed or names a picture the bundle lacks.
    static std::optional<Document> read(std::span<const uint8_t> bytes, std::string* error);
    /// Reads the document at a file address (see storage::FileAddress).
    static std::optional<Document> load(std::string_view address, std::string* error);
};

}  // namespace platform::classic::document
