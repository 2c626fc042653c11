#pragma once

#include "host/qmgamewrapper/urlHandlers/SimpleURL.h"

namespace qmgamewrapper::urlHandlers {

/// Opens an outgoing link in the way of one store context. Reports nothing to its caller: a
/// link that cannot be opened is lost with a log line.
class IURLHandler {
public:
    virtual ~IURLHandler() = default;
    virtual void handleURL(const SimpleURL& url) = 0;
};

}  // namespace qmgamewrapper::urlHandlers
