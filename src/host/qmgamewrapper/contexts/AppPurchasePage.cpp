/*
 * Opens a store page by the first way that applies: the caller's own more-games action, a link
 * listed for the package, or a link built on the context's default. Links are parsed and passed to
 * the URL handler, which does the opening. The context and the handler are held by reference, so
 * both must outlive this object.
 */
#include "host/qmgamewrapper/contexts/AppPurchasePage.h"

#include <algorithm>
#include <stdexcept>

#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/http/PercentEncoding.h"

namespace qmgamewrapper::contexts {

using apis::QMGameDataAPI;
using urlHandlers::SimpleURL;

AppPurchasePage::AppPurchasePage(const AppContext& context, urlHandlers::IURLHandler& urlHandler,
                                 LogFn log)
    : context_(context), urlHandler_(urlHandler), log_(std::move(log)) {}

void AppPurchasePage::logBoth(const std::string& line) {
    if (log_)
        log_(line, 0);
    QMGameWrapper::debug(line);
}

void AppPurchasePage::open(const std::string& packageId,
                           const std::function<void()>& showMoreGames) {
    logBoth("open app purchase with:" + packageId);
    // This branch ends the call even when no function was given; listed links are not tried then.
    if (!context_.useMoreGames) {
        if (showMoreGames)
            showMoreGames();
        return;
    }
    if (openDirectLink(packageId))
        return;
    logBoth(NO_LINK_MESSAGE + packageId);
    if (context_.defaultDirectLink != AppContext::NO_LINK)
        openDefaultLink(packageId);
}

bool AppPurchasePage::openDirectLink(const std::string& packageId) {
    const auto& links = context_.directLinks;
    // The package name must match exactly, and of several entries for one package the first wins.
    auto link = std::find_if(links.begin(), links.end(),
                             [&](const auto& l) { return l.packageName == packageId; });
    if (link == links.end())
        return false;
    // A logic_error from the counting is only logged, so the page still opens; an exception of
    // another type would leave here before the link is handled.
    try {
        QMGameDataAPI::logStat(QMGameDataAPI::STAT_OPEN_APP_PURCHASE_PAGE, packageId);
    } catch (const std::logic_error& e) {
        QMGameWrapper::debug(std::string("App purchase page: not counted: ") + e.what());
    }
    // The link goes on through a copy: the handler may run code that changes the list.
    const std::string url = link->url;
    QMGameWrapper::debug("uri:" + url);
    urlHandler_.handleURL(SimpleURL::parseString(url));
    // True means the link was handed on; the handler's outcome is not known here.
    return true;
}

void AppPurchasePage::openDefaultLink(const std::string& packageId) {
    std::string name = packageId;
    // Only the first letter is tested: "com.foo" and "chess" both get the prefix, while
    // "air.com.foo" stays as it is.
    if (name.starts_with("c")) {
        QMGameWrapper::debug(std::string("Adding ") + ALSettings::packagePrefix);
        name = ALSettings::packagePrefix + name;
    }
    // This line shows the name before encoding and without the referrer part, so it can differ
    // from the link that is opened.
    QMGameWrapper::debug("Trying the default:" + context_.defaultDirectLink + name);
    // The id comes from the game or a promotion bundle: encoded, it stays one value of the
    // link whatever it holds, and a package name reads as it is.
    urlHandler_.handleURL(
        SimpleURL::parseString(context_.defaultDirectLink + platform::http::percentEncode(name) +
                               AppContext::REFERRER_QUERY + ALSettings::applicationId));
}

}  // namespace qmgamewrapper::contexts
