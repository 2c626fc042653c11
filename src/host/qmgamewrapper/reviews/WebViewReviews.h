#pragma once

#include <memory>
#include <string>

#include "host/qmgamewrapper/urlHandlers/IURLHandler.h"
#include "platform/classic/Stage.h"
#include "platform/events/ListenerHandle.h"
#include "platform/webview/WebView.h"

namespace qmgamewrapper::reviews {

/// The launcher's news and reviews page: a web view over a rectangle of the screen, shown only
/// once it has loaded and while the launcher does not hide it. Every link the page follows to
/// another address goes to the store context's URL handler instead of the view.
class WebViewReviews {
public:
    static constexpr const char* OFFLINE_TEXT = "Please check your internet connection.";

    WebViewReviews(const std::shared_ptr<platform::classic::Stage>& stage,
                   const platform::webview::ViewPort& rect,
                   std::shared_ptr<urlHandlers::IURLHandler> urlHandler,
                   const std::string& remoteURL);
    ~WebViewReviews();
    WebViewReviews(const WebViewReviews&) = delete;
    WebViewReviews& operator=(const WebViewReviews&) = delete;

    void hide();
    void show();
    /// Stops reacting to the view, takes it off the stage and drops it.
    void dispose();

    bool loaded() const { return loaded_; }
    bool hidden() const { return hidden_; }
    /// Whether the page shows over the stage.
    bool onStage() const { return view_ && view_->onStage(); }
    /// The native view; null once disposed.
    platform::webview::WebView* view() const { return view_.get(); }

private:
    void onComplete();
    void onLocationChanging(platform::events::Event& event);

    std::weak_ptr<platform::classic::Stage> stage_;
    std::unique_ptr<platform::webview::WebView> view_;
    std::string pageAddress_;
    std::shared_ptr<urlHandlers::IURLHandler> urlHandler_;
    bool loaded_ = false;
    bool hidden_ = false;
    platform::events::ListenerHandle completion_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper::reviews
