#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/qmgamewrapper/urlHandlers/IURLHandler.h"

namespace qmgamewrapper::contexts {

/// Stands before a store context's URL handler: links reach it from web pages, advert
/// feeds, push payloads, promotion bundles and the game, so only the web's schemes and the
/// schemes of the context's own store pass; any other link is dropped with a log line.
class SchemeGuard : public urlHandlers::IURLHandler {
public:
    SchemeGuard(std::shared_ptr<urlHandlers::IURLHandler> handler,
                std::vector<std::string> storeSchemes, std::string platformName);

    void handleURL(const urlHandlers::SimpleURL& url) override;
    /// Whether a link of the scheme may pass (letter case aside).
    bool allows(const std::string& scheme) const;

    const std::shared_ptr<urlHandlers::IURLHandler>& handler() const { return handler_; }

private:
    std::shared_ptr<urlHandlers::IURLHandler> handler_;
    std::vector<std::string> schemes_;
    std::string platformName_;
};

}  // namespace qmgamewrapper::contexts
