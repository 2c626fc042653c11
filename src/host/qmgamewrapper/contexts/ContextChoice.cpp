/*
 * Looks up a setting's text in a fixed table, runs the factory found there and stores the result
 * in the shared QMGameWrapper::ctx. Text that is missing or unknown takes a separate path to the
 * desktop context. Only the explicit "desktop" entry goes on to read the window settings and
 * resize the current window.
 */
#include "host/qmgamewrapper/contexts/ContextChoice.h"

#include <charconv>
#include <map>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Window.h"

namespace qmgamewrapper::contexts {

namespace {

// The factory is a plain function pointer, so filling the table creates no context; only the
// chosen row's factory runs.
struct Row {
    std::shared_ptr<AppContext> (*factory)();
    const char* debugLine;
};

// The table is built on the first call and then kept. Keys are case-sensitive, and two keys may
// share a factory while writing different debug lines, as "nook" and "nookhub" do.
const std::map<std::string, Row>& rows() {
    static const std::map<std::string, Row> table = {
        {"nook", {&AppContext::nookContext, "Nook Context"}},
        {"nookhub", {&AppContext::nookContext, "NookHub Context"}},
        {"amazon", {&AppContext::amazonContext, "Amazon Context"}},
        {"appworld", {&AppContext::appWorldContext, "AppWorld Context"}},
        {"nabi", {&AppContext::nabiContext, "Nabi Context"}},
        {"googleplay", {&AppContext::googlePlayContext, "Google Context"}},
        {"tstore", {&AppContext::tstoreContext, "tStore Context"}},
        {"appebee", {&AppContext::googlePlayContext, "appebee Context"}},
        {"ark", {&AppContext::arkContext, "Ark Context"}},
        {"meep", {&AppContext::meepContext, "Meep Context"}},
        {"mobil8", {&AppContext::mobil8Context, "Mobil8 Context"}},
        {"opera", {&AppContext::operaContext, "Opera Context"}},
        {"synapsy", {&AppContext::synapsyContext, "Synapsy"}},
        {"mobiroo", {&AppContext::mobirooContext, "Ark Context"}},
        {"samsung", {&AppContext::samsungContext, "Samsung Context"}},
        {"desktop", {&AppContext::desktopContext, "Desktop Context"}},
        {"snappcloud", {&AppContext::snappCloudContext, "SnappCloud Context Created"}},
        {"ios", {&AppContext::iOSContext, "iOS Context Created"}},
    };
    return table;
}

/// A window side from a setting: a whole positive number, else nothing (with a log line).
std::optional<int> windowSide(const char* key) {
    auto text = ALSettings::getSetting(key);
    // An absent setting is normal and gives no log line, unlike a malformed one.
    if (!text)
        return std::nullopt;
    int side = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), side);
    // The number must use up the whole text: "800px" stops after 800 and is refused. An empty
    // text, a leading space or plus sign, and a number too big for int are refused too, as is a
    // side outside 1 to 16384.
    if (error != std::errc() || end != text->data() + text->size() || side <= 0 || side > 16384) {
        platform::runtime::Log::debug(std::string("Desktop context: setting ") + key +
                                      " is no window size: \"" + *text + "\"");
        return std::nullopt;
    }
    return side;
}

void sizeTheWindow() {
    // Both settings are read before the window is checked, so a bad value is logged even when
    // there is no window.
    const auto width = windowSide("wid");
    const auto height = windowSide("hei");
    auto* window = platform::runtime::Window::current();
    if (!window || (!width && !height))
        return;
    // A side without a usable setting keeps its present size: on a 1024 by 600 window, a width of
    // 800 alone gives 800 by 600.
    const int w = width.value_or(window->width());
    const int h = height.value_or(window->height());
    platform::runtime::Log::debug("Desktop context: window size " + std::to_string(w) + " x " +
                                  std::to_string(h));
    window->resize(w, h);
}

}  // namespace

std::shared_ptr<AppContext> ContextChoice::setContext(const std::optional<std::string>& ctx) {
    // A missing text is mapped to the end iterator, so it shares the fallback with unknown names.
    auto row = ctx ? rows().find(*ctx) : rows().end();
    if (row == rows().end()) {
        // Only a text that was given is reported, cut to 40 bytes to keep the log line short.
        if (ctx)
            platform::runtime::Log::debug("Store context: setting ctx \"" + ctx->substr(0, 40) +
                                          "\" names no store; the desktop context is used");
        QMGameWrapper::ctx = AppContext::desktopContext();
        QMGameWrapper::debug("Unkown Context");
        return QMGameWrapper::ctx;
    }
    QMGameWrapper::ctx = row->second.factory();
    QMGameWrapper::debug(row->second.debugLine);
    // A found row means ctx holds a value, so it can be read here. The fallback has already
    // returned, so an unknown name leaves the window's size alone.
    if (*ctx == "desktop")
        sizeTheWindow();
    return QMGameWrapper::ctx;
}

}  // namespace qmgamewrapper::contexts
