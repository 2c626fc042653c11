#pragma once

#include "host/qmgamewrapper/urlHandlers/IURLHandler.h"

namespace qmgamewrapper::urlHandlers {

/// Counts every link and opens it with the system.
class StandardURLHandler : public IURLHandler {
public:
    void handleURL(const SimpleURL& url) override;
};

}  // namespace qmgamewrapper::urlHandlers
