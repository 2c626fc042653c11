/*
 * Builds the per-store context of the host from a platform code and a few store-specific values. A
 * factory calls make, which wraps the platform's URL handler in a scheme guard, stores the link
 * defaults and runs setUp; that derives the advert and more-games addresses and queues the reading
 * of the direct links for a later turn of the run loop. The application id in ALSettings has to be
 * loaded before that turn, because links that carry a referrer are completed with it.
 */
#include "host/qmgamewrapper/AppContext.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/contexts/DirectLinks.h"
#include "host/qmgamewrapper/contexts/SchemeGuard.h"
#include "host/qmgamewrapper/contexts/SiteAddress.h"
#include "host/qmgamewrapper/urlHandlers/NabiURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/NookURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/SnappCloudURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/StandardURLHandler.h"
#include "host/qmgamewrapper/urlHandlers/iOSURLHandler.h"
#include "platform/storage/Files.h"

namespace qmgamewrapper {

namespace {

constexpr const char* kAmazonLink = "https://www.amazon.com/gp/mas/dl/android?p=";
constexpr const char* kGooglePlayLink = "https://play.google.com/store/apps/details?id=";
constexpr const char* kOperaLink = "https://apps.opera.com/en_ua/?package=";
constexpr const char* kSynapsyLink = "https://www.synapsy.com/kbzmobile/apk/";

// Platforms without a handler of their own, unknown codes included, fall to the standard one, so
// the result is never null.
std::shared_ptr<urlHandlers::IURLHandler> handlerFor(int32_t platform) {
    switch (platform) {
        case PlatformType::NOOK:
            return std::make_shared<urlHandlers::NookURLHandler>();
        case PlatformType::NABI:
            return std::make_shared<urlHandlers::NabiURLHandler>();
        case PlatformType::SNAPPCLOUD:
            return std::make_shared<urlHandlers::SnappCloudURLHandler>();
        case PlatformType::IOS:
            return std::make_shared<urlHandlers::iOSURLHandler>();
        default:
            return std::make_shared<urlHandlers::StandardURLHandler>();
    }
}

}  // namespace

// Leaves the handler unguarded and the addresses empty; make adds the scheme guard and calls
// setUp.
AppContext::AppContext(int32_t platform_)
    : platform(platform_), urlHandler(handlerFor(platform_)) {}

std::shared_ptr<AppContext> AppContext::make(int32_t platform, std::vector<std::string> schemes,
                                             std::string defaultLink, bool referrer) {
    auto context = std::make_shared<AppContext>(platform);
    // The guard takes the plain handler as its inner one and then replaces it in the context, so
    // whoever opens a link through urlHandler passes the guard first.
    context->urlHandler = std::make_shared<contexts::SchemeGuard>(
        context->urlHandler, std::move(schemes), context->getPlatformName());
    context->defaultDirectLink = std::move(defaultLink);
    // Set before setUp, which queues the loading that reads this flag in readDirectLinks.
    context->addReferrer_ = referrer;
    context->setUp();
    return context;
}

std::shared_ptr<AppContext> AppContext::nookContext() {
    return make(PlatformType::NOOK, {urlHandlers::NookURLHandler::SPECIAL_SCHEME});
}

std::shared_ptr<AppContext> AppContext::amazonContext() {
    return make(PlatformType::AMAZON, {"amzn"}, kAmazonLink);
}

std::shared_ptr<AppContext> AppContext::appWorldContext() {
    return make(PlatformType::APPWORLD, {"appworld"});
}

std::shared_ptr<AppContext> AppContext::nabiContext() {
    return make(PlatformType::NABI, {urlHandlers::NabiURLHandler::SPECIAL_SCHEME});
}

std::shared_ptr<AppContext> AppContext::googlePlayContext() {
    return make(PlatformType::GOOGLEPLAY, {"market"}, kGooglePlayLink, true);
}

std::shared_ptr<AppContext> AppContext::tstoreContext() {
    return make(PlatformType::TSTORE, {});
}

std::shared_ptr<AppContext> AppContext::arkContext() {
    auto context = make(PlatformType::ARK, {});
    // Changing the field after make is early enough, since neither setUp nor the queued link
    // loading reads it. The context from mobirooContext has the same platform code but keeps the
    // default of true.
    context->useMoreGames = false;
    return context;
}

std::shared_ptr<AppContext> AppContext::meepContext() {
    return make(PlatformType::MEEP, {"meepstore"}, "meepstore://details?id=");
}

std::shared_ptr<AppContext> AppContext::mobil8Context() {
    auto context = make(PlatformType::MOBILE8, {});
    context->useMoreGames = false;
    return context;
}

std::shared_ptr<AppContext> AppContext::operaContext() {
    return make(PlatformType::OPERA, {}, kOperaLink);
}

std::shared_ptr<AppContext> AppContext::synapsyContext() {
    return make(PlatformType::SYNAPSY, {}, kSynapsyLink);
}

std::shared_ptr<AppContext> AppContext::mobirooContext() {
    // Mobiroo builds report themselves as ark builds, more-games page and all.
    return make(PlatformType::ARK, {});
}

std::shared_ptr<AppContext> AppContext::samsungContext() {
    return make(PlatformType::SAMSUNG, {"samsungapps"}, "samsungapps://ProductDetail/");
}

std::shared_ptr<AppContext> AppContext::desktopContext() {
    auto context = make(PlatformType::DESKTOP, {}, kAmazonLink);
    context->testing = true;
    return context;
}

std::shared_ptr<AppContext> AppContext::snappCloudContext() {
    return make(PlatformType::SNAPPCLOUD, {urlHandlers::SnappCloudURLHandler::SPECIAL_SCHEME});
}

std::shared_ptr<AppContext> AppContext::iOSContext() {
    return make(PlatformType::IOS, {"itms-apps", "itms-appss"});
}

void AppContext::setUp() {
    const std::string name = getPlatformName();
    const std::string adverts = contexts::SiteAddress::root(ADVERT_SITE_KEY);
    // An empty root must stay empty, or the result would be a relative address that looks usable.
    // With the root "R/" and the platform name "n" it becomes "R/selector/ads/?d=n".
    inGameAdURL = adverts.empty() ? "" : adverts + "selector/ads/?d=" + name;
    moreGamesBaseURL = contexts::SiteAddress::root(MORE_GAMES_SITE_KEY);
    localAdURL = "ads/adverts-" + name + ".xml";
    directLinks.clear();
    // Without a current run loop nothing is queued, and directLinks stays empty until
    // readDirectLinks is called directly.
    if (auto* loop = platform::runtime::RunLoop::current())
        linksLoader_ = loop->callLater(0, [this] { loadDirectLinks(); });
}

void AppContext::loadDirectLinks() {
    auto text = platform::storage::Files::readText(std::string("app:/") + DIRECT_LINKS_FILE);
    // A missing file leaves the list as it is, which after setUp means empty.
    if (!text) {
        QMGameWrapper::debug("Error loading direct link XML.");
        return;
    }
    QMGameWrapper::debug("links loaded");
    readDirectLinks(*text);
}

void AppContext::readDirectLinks(const std::string& xml) {
    auto links = contexts::DirectLinks::read(xml, getPlatformName());
    if (!links) {
        QMGameWrapper::debug("Could not parse direct link xml data.");
        // A text that cannot be parsed also drops the links read before, so old and new lists
        // never mix.
        directLinks.clear();
        return;
    }
    // The suffix begins with "&", so it suits links that already have a query. For the id "x" a
    // link U becomes U&referrer=utm_source%3Dx. It is added to the local list, before that
    // replaces directLinks.
    if (addReferrer_)
        for (auto& link : *links)
            link.url += REFERRER_QUERY + ALSettings::applicationId;
    directLinks = std::move(*links);
}

}  // namespace qmgamewrapper
