#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/qmgamewrapper/AppContext.h"
#include "platform/classic/Group.h"
#include "platform/classic/Matrix.h"
#include "platform/classic/PictureLoader.h"
#include "platform/classic/TextBox.h"
#include "platform/events/ListenerHandle.h"
#include "platform/webview/WebView.h"

namespace qmgamewrapper::moregames {

/// The full-screen catalogue of the maker's other games: the more-games site in the web view
/// over a plain page, or, where the store allows no catalogue or setting `loc` is "true", a
/// packaged picture. The site closes the page by navigating to a close address; every other
/// link it follows is opened through the store context's URL handler instead. The page never
/// closes itself: it runs the close command its creator gave, and the creator takes it off the
/// stage, which disposes it.
class MoreGamesShim : public platform::classic::Group {
public:
    using CloseCommand = std::function<void()>;

    static constexpr int VERSION = 2;
    static constexpr uint32_t PAGE_COLOUR = 0xF3F3F3;
    static constexpr const char* LOADING_TEXT = "Loading...";
    static constexpr const char* OFFLINE_TEXT =
        "This feature requires an internet connection.\nPlease use your back button to return "
        "to the game.";

    MoreGamesShim(platform::classic::Rect rect, CloseCommand closeCmd,
                  std::shared_ptr<AppContext> context, std::string gameId,
                  const std::string& newBaseUrl);
    ~MoreGamesShim() override;
    std::string className() const override { return "qmgamewrapper::moregames::MoreGamesShim"; }

    /// The page address: the base (the override when given, else the context's), "/v/2/",
    /// the platform name, "/" and the game id, "/" and the developer unless "default", "/".
    std::string createUrl(const AppContext& context, const std::string& newBaseUrl) const;
    /// Whether a location the page navigates to asks to close it.
    static bool isCloseAddress(const std::string& location);

    const platform::classic::Rect& rect() const { return rect_; }
    const std::string& remoteAddress() const { return remoteAddress_; }
    const std::shared_ptr<platform::webview::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::classic::TextBox>& statusText() const { return status_; }

    void dispose();

private:
    void onAddedToStage();
    void showPicture();
    void showWebPage();
    void onLoadComplete();
    void onLoadError();
    void onLocationChanging(platform::events::Event& event);
    void setStatus(const std::string& text);
    void close();

    platform::classic::Rect rect_;
    CloseCommand closeCmd_;
    std::shared_ptr<AppContext> context_;
    std::string gameId_;
    std::string remoteAddress_;
    std::shared_ptr<platform::webview::WebView> webView_;
    std::shared_ptr<platform::classic::TextBox> status_;
    std::shared_ptr<platform::classic::PictureLoader> picture_;
    bool errorMark_ = false;
    platform::events::ScopedListeners stageListeners_;
    platform::events::ScopedListeners pageListeners_;
    platform::events::ListenerHandle completeListener_;
    platform::events::ListenerHandle tapToClose_;
};

}  // namespace qmgamewrapper::moregames
