/*
 * Runs the two shared steps in order, so a link is counted even when the system then refuses it.
 */
#include "host/qmgamewrapper/urlHandlers/StandardURLHandler.h"

#include "host/qmgamewrapper/urlHandlers/LinkSteps.h"

namespace qmgamewrapper::urlHandlers {

void StandardURLHandler::handleURL(const SimpleURL& url) {
    LinkSteps::count(url);
    LinkSteps::openWithSystem(url);
}

}  // namespace qmgamewrapper::urlHandlers
