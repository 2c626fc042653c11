#pragma once

#include "host/qmgamewrapper/urlHandlers/IURLHandler.h"

namespace qmgamewrapper::urlHandlers {

/// Counts nothing and opens every link except one of the scheme "something".
class iOSURLHandler : public IURLHandler {
public:
    static constexpr const char* SPECIAL_SCHEME = "something";

    void handleURL(const SimpleURL& url) override;
};

}  // namespace qmgamewrapper::urlHandlers
