#pragma once

#include <functional>
#include <string>

#include "host/qmgamewrapper/AppContext.h"

namespace qmgamewrapper::contexts {

/// Opens another app's store page in the way of a store context: its direct link when the
/// context lists one, else a link made from the context's default store-page link.
class AppPurchasePage {
public:
    using LogFn = std::function<void(const std::string& message, int level)>;

    static constexpr const char* NO_LINK_MESSAGE =
        "Unable to determine link URL when trying to open app purchase page for: ";

    /// The logger receives the lines the host log and the debug log both get.
    AppPurchasePage(const AppContext& context, urlHandlers::IURLHandler& urlHandler, LogFn log);

    /// Where the context has no more-games service showMoreGames runs instead; where no
    /// link is listed and the context has no default link, nothing opens.
    void open(const std::string& packageId, const std::function<void()>& showMoreGames);
    /// The first direct link of the package, counted and opened; false when none is listed.
    bool openDirectLink(const std::string& packageId);

private:
    void openDefaultLink(const std::string& packageId);
    void logBoth(const std::string& line);

    const AppContext& context_;
    urlHandlers::IURLHandler& urlHandler_;
    LogFn log_;
};

}  // namespace qmgamewrapper::contexts
