#pragma once

#include "host/qmgamewrapper/urlHandlers/SimpleURL.h"

namespace qmgamewrapper::urlHandlers {

/// The steps the handlers share.
struct LinkSteps {
    /// Usage statistic 6 with the link's rest; a client not yet started only logs.
    static void count(const SimpleURL& url);
    /// Hands the link to the system's opener. Only web links and the stores' own schemes
    /// open; a link without a scheme, or with another scheme, is dropped with a log line.
    static void openWithSystem(const SimpleURL& url);
};

}  // namespace qmgamewrapper::urlHandlers
