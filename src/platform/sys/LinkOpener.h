#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::sys {

/// Opens links with the system's handler: the browser for web links, the app registered for
/// a store's scheme. Links come from outside (advert feeds, web pages, push payloads), so
/// only the allowed schemes open: http, https, mailto and the store schemes. Every opened
/// link is recorded (tests read the record); the desktop hands it to xdg-open only when a
/// windowed run has enabled that and it is not running under CI.
class LinkOpener {
public:
    /// Opens a link; false, with a log line, for a link that is refused.
    static bool open(const std::string& url);
    /// Whether a link has an allowed scheme and no control characters.
    static bool isAllowed(std::string_view url);

    /// Links opened so far, oldest first.
    static const std::vector<std::string>& opened();
    static void clearOpened();

    /// Lets opened links reach the desktop's own handler (off by default, and for headless
    /// runs).
    static void setSystemHandlerEnabled(bool enabled);
};

}  // namespace platform::sys
