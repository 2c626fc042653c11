/*
 * Loads one page into a web view kept off the stage, and attaches the view once loading completes
 * unless the page was hidden meanwhile. Navigation to another address is cancelled and passed to
 * the URL handler. The listeners capture this, so dispose removes them before it drops the view.
 */
#include "host/qmgamewrapper/reviews/WebViewReviews.h"

#include "platform/runtime/Log.h"

namespace qmgamewrapper::reviews {

using platform::runtime::Log;
using platform::webview::WebView;

WebViewReviews::WebViewReviews(const std::shared_ptr<platform::classic::Stage>& stage,
                               const platform::webview::ViewPort& rect,
                               std::shared_ptr<urlHandlers::IURLHandler> urlHandler,
                               const std::string& remoteURL)
    : stage_(stage),
      view_(std::make_unique<WebView>()),
      pageAddress_(remoteURL),
      urlHandler_(std::move(urlHandler)) {
    view_->setViewPort(rect);
    // Held apart from the other listeners, so that onComplete can end this one alone.
    completion_ = view_->addEventListener(WebView::kComplete, [this](auto&) { onComplete(); });
    listeners_ += view_->addEventListener(
        WebView::kLocationChanging, [this](platform::events::Event& e) { onLocationChanging(e); });
    listeners_ += view_->addEventListener(WebView::kError, [](platform::events::Event& e) {
        // The page stays off the stage for good; the launcher goes on without it.
        Log::debug(std::string("WebViewReviews: ") + OFFLINE_TEXT + " (" + e.data().asText() + ")");
    });
    view_->loadURL(remoteURL);
}

WebViewReviews::~WebViewReviews() {
    dispose();
}

void WebViewReviews::hide() {
    hidden_ = true;
    if (view_)
        view_->detachFromStage();
}

void WebViewReviews::show() {
    hidden_ = false;
    // Before loading completes, only the flag changes; onComplete reads it and attaches the view
    // then.
    if (view_ && loaded_)
        view_->attachToStage();
}

void WebViewReviews::dispose() {
    completion_.remove();
    listeners_.removeAll();
    if (!view_)
        return;
    view_->detachFromStage();
    view_->dispose();
    view_.reset();
}

void WebViewReviews::onComplete() {
    // With the stage gone, loaded_ stays false, so a later show does not attach the view either.
    if (stage_.expired())
        return;
    completion_.remove();
    if (!hidden_)
        view_->attachToStage();
    loaded_ = true;
}

void WebViewReviews::onLocationChanging(platform::events::Event& event) {
    const std::string address = event.data().asText();
    // The comparison is exact, so even an added fragment counts as another address. Without a
    // handler such navigation is still cancelled.
    if (address == pageAddress_)
        return;
    event.preventDefault();
    if (urlHandler_)
        urlHandler_->handleURL(urlHandlers::SimpleURL::parseString(address));
}

}  // namespace qmgamewrapper::reviews
