#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/qmgamewrapper/PlatformType.h"
#include "host/qmgamewrapper/urlHandlers/AppPurchasePageLinks.h"
#include "host/qmgamewrapper/urlHandlers/IURLHandler.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper {

/// The store context of one build: what differs between the builds for each store. Made
/// once at start-up by one of the factories; its direct links arrive a turn later.
class AppContext {
public:
    static constexpr const char* DIRECT_LINKS_FILE = "directLinks.xml";
    static constexpr const char* NO_LINK = "NA";
    /// Appended, with the application id, to every link a store should credit to this app.
    static constexpr const char* REFERRER_QUERY = "&referrer=utm_source%3D";
    /// Build settings holding the roots of the maker's advert selector and more-games site.
    static constexpr const char* ADVERT_SITE_KEY = "adu";
    static constexpr const char* MORE_GAMES_SITE_KEY = "mgu";

    /// A context of the platform with its store's URL handler and no set-up; the factories
    /// below are the contexts of the builds.
    explicit AppContext(int32_t platform);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    static std::shared_ptr<AppContext> nookContext();
    static std::shared_ptr<AppContext> amazonContext();
    static std::shared_ptr<AppContext> appWorldContext();
    static std::shared_ptr<AppContext> nabiContext();
    static std::shared_ptr<AppContext> googlePlayContext();
    static std::shared_ptr<AppContext> tstoreContext();
    static std::shared_ptr<AppContext> arkContext();
    static std::shared_ptr<AppContext> meepContext();
    static std::shared_ptr<AppContext> mobil8Context();
    static std::shared_ptr<AppContext> operaContext();
    static std::shared_ptr<AppContext> synapsyContext();
    static std::shared_ptr<AppContext> mobirooContext();
    static std::shared_ptr<AppContext> samsungContext();
    static std::shared_ptr<AppContext> desktopContext();
    static std::shared_ptr<AppContext> snappCloudContext();
    static std::shared_ptr<AppContext> iOSContext();

    std::string getPlatformName() const { return PlatformType::platformToString(platform); }

    int32_t platform;
    /// Opens this store's links, and only links of the schemes this store uses.
    std::shared_ptr<urlHandlers::IURLHandler> urlHandler;
    /// Written by the game host and the launcher when they centre their content vertically.
    int32_t yOffset = 0;
    bool wrapperTapToResume = false;
    bool skipSplash = false;
    bool testing = false;
    bool useMoreGames = true;
    std::optional<std::string> developer;
    /// Ends in "/"; empty when the build names no more-games site.
    std::string moreGamesBaseURL;
    /// Other apps' store pages for this platform, in the order of directLinks.xml.
    std::vector<urlHandlers::AppPurchasePageLinks> directLinks;
    /// Empty when the build names no advert selector.
    std::string inGameAdURL;
    std::string localAdURL;
    std::string defaultDirectLink = NO_LINK;

    /// Reads the links of this platform from the text of directLinks.xml, replacing any
    /// read before.
    void readDirectLinks(const std::string& xml);

private:
    /// The context with its row's fields: the store's link schemes beside the web's, its
    /// default store-page link and whether its direct links carry the referrer.
    static std::shared_ptr<AppContext> make(int32_t platform, std::vector<std::string> schemes,
                                            std::string defaultLink = NO_LINK,
                                            bool referrer = false);
    void setUp();
    void loadDirectLinks();

    bool addReferrer_ = false;
    platform::runtime::LoopHandle linksLoader_;
};

}  // namespace qmgamewrapper
