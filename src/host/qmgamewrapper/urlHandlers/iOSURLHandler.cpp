/*
 * Drops links of one scheme without a log line and passes the others to the system opener.
 */
#include "host/qmgamewrapper/urlHandlers/iOSURLHandler.h"

#include "host/qmgamewrapper/urlHandlers/LinkSteps.h"

namespace qmgamewrapper::urlHandlers {

void iOSURLHandler::handleURL(const SimpleURL& url) {
    if (url.protocol == SPECIAL_SCHEME)
        return;
    LinkSteps::openWithSystem(url);
}

}  // namespace qmgamewrapper::urlHandlers
