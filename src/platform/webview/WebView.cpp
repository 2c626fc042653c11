/*
 * Runs each navigation as a chain: announce it, fetch the page, store its address and title, then
 * report. Listeners may dispose of or destroy the view during an event, so events go out through
 * dispatchAndSurvive, and the code stops when it returns false.
 */
#include "platform/webview/WebView.h"

#include "platform/http/Address.h"
#include "platform/http/HttpClient.h"
#include "platform/runtime/Log.h"
#include "platform/webview/PageTitle.h"

namespace platform::webview {

WebView::WebView() = default;

WebView::~WebView() = default;

void WebView::attachToStage() {
    if (!disposed_)
        onStage_ = true;
}

void WebView::detachFromStage() {
    onStage_ = false;
}

void WebView::loadURL(const std::string& url) {
    navigate(url);
}

void WebView::followLink(const std::string& reference) {
    if (http::Address::hasScheme(reference) || location_.empty()) {
        navigate(reference);
        return;
    }
    // A reference that cannot be resolved is passed on as written.
    navigate(http::Address::resolve(location_, reference).value_or(reference));
}

void WebView::dispose() {
    // This flag is what navigate, attachToStage and dispatchAndSurvive check. The last location
    // and title stay readable.
    disposed_ = true;
    onStage_ = false;
    fetch_.cancel();
    removeEventListeners();
}

void WebView::navigate(const std::string& address) {
    if (disposed_) {
        runtime::Log::debug("WebView: navigation after dispose ignored");
        return;
    }
    events::Event changing(kLocationChanging, false, address, true);
    bool allowed = true;
    // Survival is tested first, since a destroyed view leaves no members to use. The fetch under
    // way has not been touched yet, so a prevented navigation leaves it running.
    if (!dispatchAndSurvive(changing, &allowed) || !allowed)
        return;
    auto* client = http::HttpClient::current();
    if (!client) {
        events::Event error(kError, false, "no HTTP client to fetch the page");
        dispatchAndSurvive(error);
        return;
    }
    // A new navigation replaces the one under way, as in a browser.
    fetch_ = client->send(http::Request::get(address),
                          [this](const http::Result& result) { fetched(result); });
}

void WebView::fetched(const http::Result& result) {
    // A failed fetch keeps the previous location and title.
    if (!result.ok()) {
        events::Event error(kError, false, result.error);
        dispatchAndSurvive(error);
        return;
    }
    // Both are stored before the event, so listeners already read the new page's details from the
    // view.
    location_ = result.url;
    title_ = pageTitle(result.body);
    events::Event changed(kLocationChange, false, location_);
    if (!dispatchAndSurvive(changed))
        return;
    events::Event complete(kComplete);
    dispatchAndSurvive(complete);
}

bool WebView::dispatchAndSurvive(events::Event& event, bool* allowed) {
    // The view holds the only lasting owner of this flag, so it expires when the view is
    // destroyed. Until that is checked, no member may be read after the dispatch.
    std::weak_ptr<bool> alive = alive_;
    bool result = dispatchEvent(event);
    if (alive.expired())
        return false;
    if (allowed)
        *allowed = result;
    return !disposed_;
}

}  // namespace platform::webview
