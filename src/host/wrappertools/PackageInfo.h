#pragma once

#include <optional>
#include <string>

namespace wrappertools {

/// One installed package as the tool extension lists it.
struct PackageInfo {
    std::string packageId;
    std::optional<std::string> label;

    /// Splits a row at its tabs: the first piece is the id, the second the label (none when
    /// the row has no tab); further pieces are ignored.
    static PackageInfo parseFromTabbedRow(const std::string& row);
};

}  // namespace wrappertools
