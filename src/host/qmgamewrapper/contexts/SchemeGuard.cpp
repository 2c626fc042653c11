#include "host/qmgamewrapper/contexts/SchemeGuard.h"

#include <algorithm>
#include <cctype>

#include "platform/classic/text/Utf8.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::contexts {

namespace {

/// How a dropped link's scheme is named in the log: only a plain scheme is shown, since the
/// text before "://" may be anything.
std::string schemeForLog(const std::optional<std::string>& scheme) {
    if (!scheme)
        return "without a scheme";
    const bool plain = !scheme->empty() && scheme->size() <= 20 &&
                       std::all_of(scheme->begin(), scheme->end(), [](unsigned char c) {
                           return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                       });
    return plain ? "of the scheme \"" + *scheme + "\"" : "of an unreadable scheme";
}

}  // namespace

SchemeGuard::SchemeGuard(std::shared_ptr<urlHandlers::IURLHandler> handler,
                         std::vector<std::string> storeSchemes, std::string platformName)
    : handler_(std::move(handler)),
      schemes_{"http", "https"},
      platformName_(std::move(platformName)) {
    for (auto& scheme : storeSchemes)
        schemes_.push_back(platform::classic::text::asciiLower(std::move(scheme)));
}

bool SchemeGuard::allows(const std::string& scheme) const {
    return std::find(schemes_.begin(), schemes_.end(),
                     platform::classic::text::asciiLower(scheme)) != schemes_.end();
}

void SchemeGuard::handleURL(const urlHandlers::SimpleURL& url) {
    if (!url.protocol || !allows(*url.protocol)) {
        // The link itself stays out of the log: it may carry ids.
        platform::runtime::Log::debug("Store context " + platformName_ + ": dropped a link " +
                                      schemeForLog(url.protocol));
        return;
    }
    handler_->handleURL(url);
}

}  // namespace qmgamewrapper::contexts
