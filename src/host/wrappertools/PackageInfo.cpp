/*
 * Turns one tab-separated row into a package id and an optional label.
 */
#include "host/wrappertools/PackageInfo.h"

namespace wrappertools {

PackageInfo PackageInfo::parseFromTabbedRow(const std::string& row) {
    auto tab = row.find('\t');
    if (tab == std::string::npos)
        return {row, std::nullopt};
    auto next = row.find('\t', tab + 1);
    // For "a\tb\tc" the tabs are at 1 and 3, so the label is one character from 2, "b". A row
    // ending in its only tab gives an empty label, not none.
    return {row.substr(0, tab),
            row.substr(tab + 1, next == std::string::npos ? next : next - tab - 1)};
}

}  // namespace wrappertools
