#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/qmgamewrapper/urlHandlers/AppPurchasePageLinks.h"

namespace qmgamewrapper::contexts {

/// The reader of directLinks.xml: under its root, one element per platform name holding
/// `link` elements with the attributes `name` (a package name) and `uri` (its store page).
struct DirectLinks {
    /// The links of one platform in document order: none when the text is not XML, no
    /// links when the platform has no element. A link that runs script or reaches local files
    /// is left out; each fault is one log line.
    static std::optional<std::vector<urlHandlers::AppPurchasePageLinks>> read(
        const std::string& xml, const std::string& platformName);
};

}  // namespace qmgamewrapper::contexts
