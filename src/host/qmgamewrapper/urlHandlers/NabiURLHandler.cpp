/*
 * Counts a link first, so both routes are counted, then sends it either to the Nabi store or to
 * the system.
 */
#include "host/qmgamewrapper/urlHandlers/NabiURLHandler.h"

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/urlHandlers/LinkSteps.h"
#include "host/wrappertools/WrapperTools.h"

namespace qmgamewrapper::urlHandlers {

void NabiURLHandler::handleURL(const SimpleURL& url) {
    LinkSteps::count(url);
    if (url.protocol == SPECIAL_SCHEME) {
        QMGameWrapper::debug("opening package:" + url.rest);
        wrappertools::WrapperTools::launchNabiStore(url.rest);
        return;
    }
    LinkSteps::openWithSystem(url);
}

}  // namespace qmgamewrapper::urlHandlers
