/*
 * Shows the more-games page in one pass: the constructor prepares background, address, web view
 * and status text, and arrival on the stage starts either the packaged picture or the web page.
 * The web view stays off the stage until a load completes, so the status text is visible until
 * then. Clicks on the picture, taps after a failed load and close addresses all end in close(),
 * which runs the creator's command at most once. Leaving the stage or destruction leads to
 * dispose(), after which the page cannot be started again.
 */
#include "host/qmgamewrapper/moregames/MoreGamesShim.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/urlHandlers/SimpleURL.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/Stage.h"
#include "platform/classic/StageEvents.h"
#include "platform/value/Value.h"

namespace qmgamewrapper::moregames {

namespace {

using platform::classic::Rect;
using platform::webview::WebView;

// Must be in lower case, because the location is lowered before the comparison. The whole text has
// to match, hence the entries with and without a final slash.
constexpr std::array<const char*, 3> kCloseAddresses = {
    "http://wrapper.close", "http://wrapper.close/", "wrapper://close/"};

std::string lowerCase(std::string text) {
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string describe(const Rect& r) {
    using platform::value::Value;
    return "(x=" + Value(r.x).toString() + ", y=" + Value(r.y).toString() +
           ", w=" + Value(r.width).toString() + ", h=" + Value(r.height).toString() + ")";
}

}  // namespace

MoreGamesShim::MoreGamesShim(Rect rect, CloseCommand closeCmd, std::shared_ptr<AppContext> context,
                             std::string gameId, const std::string& newBaseUrl)
    : closeCmd_(std::move(closeCmd)), context_(std::move(context)), gameId_(std::move(gameId)) {
    setName("MoreGamesShim");
    // In "gpu" mode the page gives up yOffset at both top and bottom: with yOffset 20, y = 0 and
    // height 1024 become y = 20 and height 984. The context must not be null, as it is
    // dereferenced here and below.
    const double d = QMGameWrapper::renderMode == "gpu" ? context_->yOffset : 0;
    rect_ = Rect{rect.x, rect.y + d, rect.width, rect.height - 2 * d};
    auto fill = std::make_shared<platform::classic::ShapeNode>();
    fill->drawing().beginFill(PAGE_COLOUR, 1);
    fill->drawing().drawRect(rect_.x, rect_.y, rect_.width, rect_.height);
    fill->drawing().endFill();
    fill->changed();
    addChild(fill);

    // createUrl() reads gameId_, which the initialiser list has already set.
    remoteAddress_ = createUrl(*context_, newBaseUrl);
    webView_ = std::make_shared<WebView>();
    webView_->setViewPort({rect_.x, rect_.y, rect_.width, rect_.height});
    QMGameWrapper::debug("Web rect:" + describe(rect_));

    status_ = std::make_shared<platform::classic::TextBox>();
    status_->setName("moreGamesStatus");
    auto style = status_->defaultStyle();
    style.font = "Arial";
    style.size = 14;
    style.bold = true;
    style.color = 0x000000;
    style.align = platform::classic::text::TextAlign::Center;
    status_->setDefaultStyle(style);
    status_->setMultiline(true);
    status_->setWordWrap(true);
    // As wide as the page with its lines centred, so a longer text grows from the centre.
    status_->setSize(rect_.width, 3 * style.size * 1.5);
    status_->setPosition(rect_.x, rect_.y + rect_.height / 2);
    status_->setMouseEnabled(false);
    addChild(status_);

    // The target check keeps an event meant for a child from starting the page.
    stageListeners_ += addEventListener(platform::classic::stage_events::ADDED_TO_STAGE,
                                        [this](platform::events::Event& e) {
                                            if (e.target() == this)
                                                onAddedToStage();
                                        });
}

MoreGamesShim::~MoreGamesShim() {
    dispose();
}

std::string MoreGamesShim::createUrl(const AppContext& context,
                                     const std::string& newBaseUrl) const {
    std::string address = newBaseUrl.empty() ? context.moreGamesBaseURL : newBaseUrl;
    address += "/v/" + std::to_string(VERSION) + "/" + context.getPlatformName() + "/" + gameId_;
    // An unset developer also differs from "default" and is written as "null". With base B,
    // platform P and game G the address is B/v/2/P/G/null/ when unset, and B/v/2/P/G/ for
    // "default". The base should not end in a slash, or the address has two in a row.
    if (context.developer != "default")
        address += "/" + context.developer.value_or("null");
    address += "/";
    QMGameWrapper::debug("MoreGames URL: " + address);
    return address;
}

bool MoreGamesShim::isCloseAddress(const std::string& location) {
    const std::string lower = lowerCase(location);
    return std::find(kCloseAddresses.begin(), kCloseAddresses.end(), lower) !=
           kCloseAddresses.end();
}

void MoreGamesShim::onAddedToStage() {
    // Drops the listener for arrival, so the page starts only once; from here on only removal is
    // watched.
    stageListeners_.removeAll();
    stageListeners_ += addEventListener(platform::classic::stage_events::REMOVED_FROM_STAGE,
                                        [this](platform::events::Event& e) {
                                            if (e.target() == this)
                                                dispose();
                                        });
    // `loc` counts only as the exact text "true".
    if (!context_->useMoreGames || ALSettings::getSetting("loc") == "true")
        showPicture();
    else
        showWebPage();
    // Counting comes after the page is shown, and a logic_error from it is only logged, so it does
    // not keep the page from opening. Other exceptions pass through.
    try {
        apis::QMGameDataAPI::logStat(apis::QMGameDataAPI::STAT_MOREGAMES_OPEN);
    } catch (const std::logic_error& e) {
        QMGameWrapper::debug(std::string("more games: opening not counted: ") + e.what());
    }
}

void MoreGamesShim::showPicture() {
    const bool landscape = QMGameWrapper::ORIENTATION == "landscape";
    if (ALSettings::getSetting("stg") == "noScaleForced") {
        if (auto* s = stage()) {
            // Scales the whole page, not just the picture, from a layout of 1024 by 600, or 600 by
            // 1024 in portrait. A landscape stage of 2048 by 900 gives scales of 2 and 1.5, so
            // proportions may change.
            setScaleX(s->stageWidth() / (landscape ? 1024.0 : 600.0));
            setScaleY(s->stageHeight() / (landscape ? 600.0 : 1024.0));
        }
    }
    picture_ = std::make_shared<platform::classic::PictureLoader>();
    picture_->setName("moreGamesPicture");
    pageListeners_ += picture_->addEventListener(platform::classic::mouse_events::CLICK,
                                                 [this](platform::events::Event&) { close(); });
    addChild(picture_);
    picture_->load(landscape ? "moregamesL.jpg" : "moregamesP.jpg");
}

void MoreGamesShim::showWebPage() {
    pageListeners_ += webView_->addEventListener(
        WebView::kError, [this](platform::events::Event&) { onLoadError(); });
    // Has a handle of its own because it is removed after the first completed load on the stage,
    // while the error and location listeners stay.
    completeListener_ = webView_->addEventListener(
        WebView::kComplete, [this](platform::events::Event&) { onLoadComplete(); });
    pageListeners_ += webView_->addEventListener(
        WebView::kLocationChanging, [this](platform::events::Event& e) { onLocationChanging(e); });
    setStatus(LOADING_TEXT);
    errorMark_ = false;
    // Comes last, so the listeners, the status text and the cleared error mark are in place before
    // the load can report anything.
    webView_->loadURL(remoteAddress_);
}

void MoreGamesShim::onLoadComplete() {
    QMGameWrapper::debug("load complete with page title:" + webView_->title());
    QMGameWrapper::debug("load complete with location:" + webView_->location());
    // Off the stage there is nothing to attach to; the listener is kept.
    if (!stage())
        return;
    completeListener_.remove();
    // After a reported error the web view stays off the stage, so it does not cover the offline
    // text.
    if (!errorMark_)
        webView_->attachToStage();
}

void MoreGamesShim::onLoadError() {
    errorMark_ = true;
    QMGameWrapper::debug("load error on more games page.");
    setStatus(OFFLINE_TEXT);
    // Each failed load reports again; one tap closes the page once.
    if (!tapToClose_.active())
        tapToClose_ = addEventListener(platform::classic::mouse_events::CLICK,
                                       [this](platform::events::Event&) { close(); });
}

void MoreGamesShim::onLocationChanging(platform::events::Event& event) {
    const std::string location = event.data().asText();
    // Tested first, because a close address also differs from the page address and would otherwise
    // go to the URL handler. The navigation is cancelled before close(), whose command may drop
    // this page.
    if (isCloseAddress(location)) {
        event.preventDefault();
        close();
        return;
    }
    // Only the exact page address may load in the web view. Any other location is cancelled here,
    // and without a URL handler the link does nothing.
    if (location != remoteAddress_) {
        event.preventDefault();
        if (context_ && context_->urlHandler)
            context_->urlHandler->handleURL(urlHandlers::SimpleURL::parseString(location));
    }
}

void MoreGamesShim::setStatus(const std::string& text) {
    status_->setText(text);
}

void MoreGamesShim::close() {
    // The command may take the page off the stage and drop it: nothing runs after it here.
    if (auto command = std::exchange(closeCmd_, nullptr))
        command();
}

void MoreGamesShim::dispose() {
    // Listeners go before the web view, so nothing it reports while being taken down reaches this
    // page. Running twice is expected, on leaving the stage and again from the destructor; the
    // second time the web view is already null.
    stageListeners_.removeAll();
    pageListeners_.removeAll();
    completeListener_.remove();
    tapToClose_.remove();
    if (webView_) {
        webView_->detachFromStage();
        webView_->dispose();
        webView_.reset();
    }
}

}  // namespace qmgamewrapper::moregames
