#pragma once

#include "host/qmgamewrapper/urlHandlers/IURLHandler.h"

namespace qmgamewrapper::urlHandlers {

/// Counts every link; a "nabidetails" link opens the app's page in the Nabi store.
class NabiURLHandler : public IURLHandler {
public:
    static constexpr const char* SPECIAL_SCHEME = "nabidetails";

    void handleURL(const SimpleURL& url) override;
};

}  // namespace qmgamewrapper::urlHandlers
