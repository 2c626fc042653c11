#pragma once

#include <string>

namespace platform::webview {

/// The title of an HTML page: the text of its first title element with runs of white space
/// made single spaces; empty when there is none.
std::string pageTitle(const std::string& html);

}  // namespace platform::webview
