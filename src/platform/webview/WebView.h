#pragma once

#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/http/RequestHandle.h"
#include "platform/http/Result.h"
#include "platform/webview/ViewPort.h"

namespace platform::webview {

/// A web page laid over a rectangle of the screen. Every navigation, the first load included,
/// is announced by a cancelable kLocationChanging event whose data is the new address, exactly
/// as asked for; preventing its default stops the navigation. A navigation that goes ahead
/// fetches the page (https, or plain http on the loopback only) and then dispatches
/// kLocationChange (data: the address reached) and kComplete, or kError (data: why) when the
/// page cannot be had. Events arrive on the loop thread.
///
/// The desktop build shows nothing: it fetches pages over the process's HTTP client and
/// reports its navigations; followLink stands in for a click on a link of the page.
class WebView : public events::EventDispatcher {
public:
    static constexpr const char* kComplete = "complete";
    static constexpr const char* kError = "error";
    static constexpr const char* kLocationChanging = "locationChanging";
    static constexpr const char* kLocationChange = "locationChange";

    WebView();
    ~WebView() override;

    void setViewPort(const ViewPort& viewPort) { viewPort_ = viewPort; }
    const ViewPort& viewPort() const { return viewPort_; }

    /// Shows the view over the stage, or takes it away; nothing is loaded or dropped by it.
    void attachToStage();
    void detachFromStage();
    bool onStage() const { return onStage_; }

    /// Navigates to an absolute address.
    void loadURL(const std::string& url);
    /// Navigates as a click on a link of the page would: a relative reference is resolved
    /// against the current location, an absolute one is announced exactly as written.
    void followLink(const std::string& reference);

    /// The address of the page shown; empty before the first page.
    const std::string& location() const { return location_; }
    /// The title of the page shown.
    const std::string& title() const { return title_; }
    /// True while a page is being fetched.
    bool loading() const { return fetch_.pending(); }

    /// Stops any load, leaves the stage and drops every listener; the view does nothing after.
    void dispose();
    bool disposed() const { return disposed_; }

private:
    /// Announces the navigation and, unless cancelled, fetches the page.
    void navigate(const std::string& address);
    void fetched(const http::Result& result);
    /// Dispatches and tells whether the view is still usable afterwards (a listener may
    /// dispose of it or destroy it).
    bool dispatchAndSurvive(events::Event& event, bool* allowed = nullptr);

    ViewPort viewPort_;
    bool onStage_ = false;
    bool disposed_ = false;
    std::string location_;
    std::string title_;
    http::RequestHandle fetch_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::webview
