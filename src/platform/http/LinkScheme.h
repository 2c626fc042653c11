#pragma once

#include <optional>
#include <string>

namespace platform::http {

/// The scheme of a link that runs script or reaches local files ("javascript", "vbscript",
/// "data", "file"), read as a browser would (letter case, blanks and control characters
/// before the ":" aside); nothing for any other link. Links from files and servers with such
/// a scheme are refused when read.
std::optional<std::string> refusedLinkScheme(const std::string& link);

}  // namespace platform::http
