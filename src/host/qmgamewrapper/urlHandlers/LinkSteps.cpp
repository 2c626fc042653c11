/*
 * Holds the two steps from which the URL handlers build their behaviour: counting a link and
 * passing it to the system. Neither step reports failure to its caller.
 */
#include "host/qmgamewrapper/urlHandlers/LinkSteps.h"

#include <stdexcept>

#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/runtime/Log.h"
#include "platform/sys/LinkOpener.h"

namespace qmgamewrapper::urlHandlers {

using apis::QMGameDataAPI;

void LinkSteps::count(const SimpleURL& url) {
    try {
        // A logic_error from the statistics call is caught here so that a handler which counts
        // first still goes on to open the link.
        QMGameDataAPI::logStat(QMGameDataAPI::STAT_HANDLE_URL, url.rest);
    } catch (const std::logic_error& e) {
        QMGameWrapper::debug(std::string("URL handler: link not counted: ") + e.what());
    }
}

void LinkSteps::openWithSystem(const SimpleURL& url) {
    if (!url.protocol) {
        platform::runtime::Log::debug("URL handler: dropped a link without a scheme");
        return;
    }
    // Mail links are no store or web page; the newsletter opens its own.
    if (*url.protocol == "mailto" || !platform::sys::LinkOpener::open(url.toString()))
        platform::runtime::Log::debug("URL handler: refused a link of the scheme " + *url.protocol);
}

}  // namespace qmgamewrapper::urlHandlers
